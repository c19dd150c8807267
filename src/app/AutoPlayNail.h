#pragma once
// The bot's carpentry. It notes the windows zombies come through (a zombie
// in a place's outside zone), and when things are calm it walks to such a
// window whose planks are not all up (any window of the level until it has
// seen one used), stands at the spot in front of it, taps the HUD's nail
// button while it shows and waits there until the plank has locked in. A
// window it cannot get to in a while is left for the rest of the pause.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Transform;
}  // namespace platform

namespace game {
class PlankPlace;
}

namespace app {

class AutoPlayMove;

class AutoPlayNail {
public:
    // Every frame: notes the windows in use (twice a second). Returns true
    // while it has carpentry to do and sets `stick` (walking, or standing still).
    bool Work(const platform::Transform& body, AutoPlayMove& legs, bool calm, float dt, platform::Vec2& stick);
    // Planks that locked in since the last call.
    int TakeNailed();
    void Reset();  // a new scene, a death

private:
    game::PlankPlace* Choose(platform::Vec3 at);
    static int Nailed(const game::PlankPlace& place);

    std::vector<int> used_;         // place indexes zombies came through
    std::vector<int> unreachable_;  // place indexes given up on until the next pause
    platform::Ref<game::PlankPlace> target_;
    platform::Ref<platform::Button> nailButton_;
    float lookIn_ = 0;
    float walkingFor_ = 0;   // seconds spent getting to the target
    int nailedBefore_ = -1;  // planks up at the target when the nail was tapped
    int nailed_ = 0;
};

}  // namespace app
