/*
 * Turns the model each frame and moves it along a sine around the local position it had at start.
 */
#include "loot/PickupSpin.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

void PickupSpin::Start() {
    rest_ = transform()->localPosition();
    // Pickups side by side do not bob in step.
    phase_ = std::fmod(std::fabs(rest_.x * 1.7f + rest_.z * 2.3f + transform()->position().x * 0.37f), 6.2832f);
}

// At 60 degrees per second, a frame of 0.02 s turns it by 1.2 degrees.
void PickupSpin::Update() {
    Transform* t = transform();
    const float dt = Time::deltaTime();
    t->SetLocalRotation(t->localRotation() * Quat::Euler(0, degreesPerSecond * dt, 0));
    if (bobHeight > 0 && bobSeconds > 0) {
        // The phase is wrapped to one circle to keep its precision. The offset is added to rest_,
        // not to the current position, so errors don't pile up.
        phase_ = std::fmod(phase_ + dt * 6.2832f / bobSeconds, 6.2832f);
        t->SetLocalPosition(rest_ + Vec3{0, bobHeight * std::sin(phase_), 0});
    }
}

EMBERLINE_REGISTER(PickupSpin, platform::Behaviour) {
    t.Field("degreesPerSecond", &PickupSpin::degreesPerSecond)
        .Field("bobHeight", &PickupSpin::bobHeight)
        .Field("bobSeconds", &PickupSpin::bobSeconds);
}

}  // namespace game
