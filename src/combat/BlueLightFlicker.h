#pragma once
// A blue light that flickers for five seconds after the scene starts, then
// settles (its component removes itself).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Light;
}

namespace game {

class BlueLightFlicker : public platform::Behaviour {
public:
    platform::Ref<platform::Light> m_PointLight;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
