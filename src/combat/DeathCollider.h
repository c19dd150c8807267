#pragma once
// A trigger volume over a pit or a drop out of the level: the player who
// falls into it dies (the hit is larger than any health), and so does a
// zombie that falls out of its hall; its death is counted once, like any kill.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class DamageManager;

class DeathCollider : public platform::Behaviour {
public:
    platform::Ref<DamageManager> playerDamage;  // the health of the object tagged "Player"

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
