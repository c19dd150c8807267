/*
 * Turns entry into the volume into one oversized hit, through the health Start cached for the
 * player or by a search upward from the collider for a zombie.
 */
#include "combat/DeathCollider.h"

#include "combat/DamageManager.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kDeathColliderNeedsPlayer, "*", Tag, "Player", "DeathCollider");

namespace {
// Must stay above the largest health a zombie can reach, as that grows with level and wave.
constexpr float kKillDamage = 10000.0f;
}

void DeathCollider::Start() {
    GameObject* player = GameObject::FindWithTag("Player");
    playerDamage = player ? player->GetComponent<DamageManager>() : nullptr;
}

void DeathCollider::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag("Player")) {
        if (DamageManager* d = playerDamage.Get()) d->ApplyDamage(kKillDamage);
        return;
    }
    // Any part of a zombie (its body or a ragdoll bone); a dead one takes no more damage.
    DamageManager* zombie = other.gameObject()->GetComponentInParent<DamageManager>();
    // The isPlayer test keeps an untagged collider under the player from counting as a zombie.
    if (zombie && !zombie->isPlayer) zombie->ApplyDamage(kKillDamage);
}

EMBERLINE_REGISTER(DeathCollider, platform::Behaviour) { t.Field("playerDamage", &DeathCollider::playerDamage); }

}  // namespace game
