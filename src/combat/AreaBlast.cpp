/*
 * Builds the two kinds of blast and applies one to what lies within its radius. Apply gathers the
 * colliders once and works through them: a collider with the enemy tag leads to damage or a corpse
 * throw, others with a rigidbody are pushed, and explosives and the player are recognised by their
 * own tags. SetOffExplosive only raises a flag on the barrel or tank, which keeps a chain of
 * explosions from nesting inside Apply.
 */
#include "combat/AreaBlast.h"

#include <vector>

#include "combat/DamageManager.h"
#include "combat/ExplosiveBarrelScript.h"
#include "combat/GasTankScript.h"
#include "combat/RagdollZombie.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "ui/MenuDamageManager.h"

using namespace platform;

namespace game {

namespace {
constexpr float kBlastLift = 3.0f;  // grenades and rockets lift what they throw
constexpr float kGrenadePlayerShare = 10.0f;
constexpr float kCorpseShare = 0.5f;  // corpses fly with half the power
}  // namespace

AreaBlast AreaBlast::Barrel(Vec3 centre, float radius, float power, int damage) {
    AreaBlast b;
    b.centre = centre;
    b.radius = radius;
    b.power = power;
    b.damage = static_cast<float>(damage);
    b.upwardsModifier = 0;
    // Integer division drops the fraction before the cast: damage 50 gives the player 12, and
    // damage 3 gives 0.
    b.playerDamage = static_cast<float>(damage / 4);
    return b;
}

AreaBlast AreaBlast::Grenade(Vec3 centre, float radius, float power, int damage, std::string_view enemyTag) {
    AreaBlast b;
    b.centre = centre;
    b.radius = radius;
    b.power = power;
    b.damage = static_cast<float>(damage);
    // Only a view is kept, so the caller's tag text must stay alive until Apply has run.
    b.enemyTag = enemyTag;
    b.upwardsModifier = kBlastLift;
    b.playerDamage = kGrenadePlayerShare;
    return b;
}

bool AreaBlast::SetOffExplosive(GameObject& object) {
    if (object.CompareTag("ExplosiveBarrel")) {
        // The tag alone decides the result; the script is needed only to raise the flag.
        if (auto* barrel = object.GetComponent<ExplosiveBarrelScript>()) barrel->explode = true;
        return true;
    }
    if (object.CompareTag("GasTank")) {
        if (auto* tank = object.GetComponent<GasTankScript>()) tank->isHit = true;
        return true;
    }
    return false;
}

void AreaBlast::Apply() const {
    // Blasts can set each other off (a barrel in a barrel's blast only gets its
    // flag, it does not explode inside this call), so one buffer serves them all.
    static std::vector<Collider*> found;
    // Clearing keeps the capacity, so later blasts reuse the memory.
    found.clear();
    Physics::OverlapSphere(centre, radius, Physics::kAllLayers, found);
    for (Collider* c : found) {
        GameObject* o = c->gameObject();
        const bool enemy = o->CompareTag(enemyTag);
        if (!enemy)
            if (Rigidbody* body = c->attachedRigidbody())
                body->AddExplosionForce(power, centre, radius, upwardsModifier);
        SetOffExplosive(*o);
        if (enemy) {
            // The zombie's health sits on its root, above the collider that was hit.
            if (DamageManager* health = o->GetComponentInParent<DamageManager>()) {
                // A zombie with several tagged colliders comes through here once for each. Once
                // its HP is at 0 or below, the remaining ones throw the corpse instead of dealing
                // damage.
                if (health->currentHP > 0) {
                    health->ApplyDamage(damage);
                    health->damageExplosion = true;
                    health->explosionForce = power;
                    health->explosionPosition = centre;
                    health->explosionRadius = radius;
                } else if (RagdollZombie* ragdoll = health->GetComponent<RagdollZombie>()) {
                    ragdoll->RagdollForce(kCorpseShare * power, centre, radius, kBlastLift);
                }
            } else if (MenuDamageManager* menu = o->GetComponentInParent<MenuDamageManager>()) {
                // The zombies behind the main menu take the same blast.
                if (menu->HP > 0) {
                    // Barrel and Grenade both start from a whole number, so this cast loses
                    // nothing for their blasts.
                    menu->ApplyDamage(static_cast<int>(damage));
                    menu->damageExplosion = true;
                    menu->explosionForce = power;
                    menu->explosionPosition = centre;
                    menu->explosionRadius = radius;
                } else if (RagdollZombie* ragdoll = menu->ragdollZombie.Get()) {
                    ragdoll->RagdollForce(kCorpseShare * power, centre, radius, kBlastLift);
                }
            }
        }
        if (o->CompareTag("Player"))
            if (DamageManager* health = o->GetComponentInParent<DamageManager>()) health->ApplyDamage(playerDamage);
    }
}

}  // namespace game
