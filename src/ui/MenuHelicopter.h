#pragma once
// The helicopter crossing the menu's sky: its rotors spin, it eases toward
// "HelicopterPoint" and is gone once it is within 5 units of it.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
}

namespace game {

class MenuHelicopter : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> rotorMain;  // "Rotor_Main"
    platform::Ref<platform::Transform> rotorTail;  // "Rotor_Tail"
    platform::Vec3 point{};                        // where "HelicopterPoint" stands

    void Start() override;
    void Update() override;
};

}  // namespace game
