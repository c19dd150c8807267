#pragma once
// A pooled effect (impact, casing, fireball, wreck) goes back to its pool
// after `lifetime` seconds, so bursts of shots reuse the same few copies;
// each time it is taken out its particles start over.
#include "platform/core/Behaviour.h"

namespace game {

class PooledEffect : public platform::Behaviour {
public:
    float lifetime = 2;   // seconds on screen (scene)

    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
};

}  // namespace game
