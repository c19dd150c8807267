#pragma once
// An ejected magazine: it clacks at every collision and goes away after a while.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
}

namespace game {

class MagScript : public platform::Behaviour {
public:
    float despawnTimer = 30;
    platform::Ref<platform::AudioSource> audioSource;

    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace game
