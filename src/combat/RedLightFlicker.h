#pragma once
// A red light whose intensity jumps whenever a scene event asks it to.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Light;
}

namespace game {

class RedLightFlicker : public platform::Behaviour {
public:
    platform::Ref<platform::Light> m_PointLight;

    void Start() override;
    // A random intensity in 0 … 3 (bound by scene events).
    void ChangeIntensity();
};

}  // namespace game
