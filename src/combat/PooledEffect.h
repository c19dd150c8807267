#pragma once
// A pooled effect (impact, casing, fireball, wreck) goes back to its pool
// after `lifetime` seconds, so bursts of shots reuse the same few copies;
// each time it is taken out its particles start over.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class ParticleSystem;
}

namespace game {

class PooledEffect : public platform::Behaviour {
public:
    float lifetime = 2;  // seconds on screen (scene)

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
    // Its particle systems and those of its children (a fireball and its smoke).
    std::vector<platform::Ref<platform::ParticleSystem>> bursts_;
};

}  // namespace game
