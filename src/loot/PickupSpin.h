#pragma once
// A pickup's model turns slowly about the vertical and bobs a little, so a
// player sees it as something to take. Only the model moves: the pickup's
// trigger on the parent stays where the level put it.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class PickupSpin : public platform::Behaviour {
public:
    float degreesPerSecond = 60;
    float bobHeight = 0.05f;  // metres up and down
    float bobSeconds = 2;     // one bob

    void Start() override;
    void Update() override;

private:
    platform::Vec3 rest_;
    float phase_ = 0;
};

}  // namespace game
