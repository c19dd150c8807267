/*
 * Deals damage for each particle contact, then marks the hit as fire in time for the victim's
 * next-frame death handling.
 */
#include "combat/FlamethrowerScript.h"

#include "combat/DamageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

void FlamethrowerScript::OnParticleCollision(GameObject& other) {
    if (!other.CompareTag("Enemy")) return;
    DamageManager* health = other.GetComponentInParent<DamageManager>();
    damageManager = health;
    // Skipping the dead keeps later flames from overwriting the details of the hit that killed
    // them.
    if (!health || health->currentHP <= 0) return;
    health->ApplyDamage(static_cast<float>(damage));
    health->damageForce = Vec3::Zero();
    health->damageExplosion = false;
    health->isBurnt = true;
}

EMBERLINE_REGISTER(FlamethrowerScript, platform::Behaviour) {
    t.Field("damage", &FlamethrowerScript::damage).Field("damageManager", &FlamethrowerScript::damageManager);
}

}  // namespace game
