#pragma once
// The bot's secret rooms. While it plays a level it looks out for the
// levers on the walls (one within a few tens of metres with nothing between
// it and the bot's eye is noticed, and stays noticed for the visit). In a
// pause it walks to a noticed lever whose room is still shut, stands by it
// until the HUD's secret button shows and taps it; once the door wings are
// open and the room has filled, it walks in through the doorway (the
// navmesh knows nothing of the room: the door was shut when it was made),
// over every pickup lying in the room, and out again.
#include <vector>

#include "app/AutoPlayWalk.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {
class SecretsTrigger;
}

namespace app {

class AutoPlaySecrets {
public:
    void NewLevel();  // the levers of the level just entered
    // Every frame: notices the levers in sight of `eye` (twice a second).
    void Survey(platform::Vec3 eye, float dt);
    // In a pause: true while it has a lever or a room to see to; `stick` walks.
    bool Work(const platform::Transform& body, float dt, platform::Vec2& stick);
    int opened() const { return opened_; }  // rooms opened in the run
    bool underway() const { return target_ < levers_.size(); }

private:
    bool Room(const platform::Transform& body, game::SecretsTrigger& lever, float dt, platform::Vec2& stick);
    void Finish();

    struct Lever {
        platform::Ref<game::SecretsTrigger> trigger;
        bool noticed = false;
        bool done = false;  // opened (and its room seen to) or given up for the visit
    };
    std::vector<Lever> levers_;
    size_t target_ = 0;  // index into levers_ being worked on
    int step_ = 0;       // 0 to the lever, 1 the door opens, 2 in, 3 the pickups, 4 out
    float lookIn_ = 0, seconds_ = 0;
    platform::Vec3 doorway_, hall_, room_;
    platform::Ref<platform::GameObject> pickup_;  // the one being walked over
    AutoPlayWalk walk_;
    std::vector<platform::RaycastHit> hits_;  // of the sight line (reused)
    int opened_ = 0;
};

}  // namespace app
