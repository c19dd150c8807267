#pragma once
// The bot's pockets: between waves it walks over the pickups lying in the
// level (banknotes, medic bags, weapon parts, car parts), the nearest first,
// and leaves one it cannot get to in a while for the rest of the pause.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace app {

class AutoPlayMove;

class AutoPlayLoot {
public:
    // True while there is a pickup to walk to; `stick` walks there.
    bool Work(const platform::Transform& body, AutoPlayMove& legs, bool pause, float dt, platform::Vec2& stick);
    void Reset();

private:
    platform::GameObject* Choose(platform::Vec3 at);

    platform::Ref<platform::GameObject> target_;
    std::vector<const platform::GameObject*> givenUp_;  // compared only, never followed
    float lookIn_ = 0;
    float walkingFor_ = 0;
};

}  // namespace app
