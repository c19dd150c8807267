#pragma once
// On the flamethrower's flame particles: a flame touching a living zombie
// burns it (a zombie killed by fire collapses without a push, burnt).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class DamageManager;

class FlamethrowerScript : public platform::Behaviour {
public:
    int damage = 100;                            // per particle contact
    platform::Ref<DamageManager> damageManager;  // the last victim

    void OnParticleCollision(platform::GameObject& other) override;
};

}  // namespace game
