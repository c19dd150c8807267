/*
 * Turns the object every frame by rotationSpeed times the frame time, so 90 gives a quarter turn
 * per second at any frame rate.
 */
#include "combat/RotateCameraScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

void RotateCameraScript::Update() { transform()->Rotate(Vec3{0, rotationSpeed * Time::deltaTime(), 0}, true); }

EMBERLINE_REGISTER(RotateCameraScript, platform::Behaviour) {
    t.Field("rotationSpeed", &RotateCameraScript::rotationSpeed);
}

}  // namespace game
