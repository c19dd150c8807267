/*
 * Launches a projectile once and makes it explode once, whichever of two contact tests notices
 * something first. OnCollisionEnter reports contacts found by the physics engine, while
 * FixedUpdate casts a ray over the stretch flown since the last step to catch what lay between.
 * Both end in Explode, where exploded_ lets only the first call through.
 */
#include "combat/ProjectileScript.h"

#include "combat/AreaBlast.h"
#include "combat/DamageManager.h"
#include "combat/EffectSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace game {

// launched_ keeps a second enable from pushing the projectile again. The delayed Destroy is set at
// launch, so despawnTime counts from there.
void ProjectileScript::OnEnable() {
    if (launched_) return;
    launched_ = true;
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(transform()->forward() * force);
    Destroy(gameObject(), despawnTime);
}

void ProjectileScript::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || exploded_) return;
    const Vec3 v = body->velocity();
    // Almost at rest there is no usable flight direction, so the projectile keeps the way it last
    // faced.
    if (v.Length() > 1e-3f) transform()->SetRotation(Quat::LookRotation(v.Normalized()));
    // A rocket covers two metres a step: look along the way it came, so it cannot
    // pass through a zombie or a thin wall between two steps.
    const Vec3 now = transform()->position();
    // The first step has no earlier position to look back to, so it only records one.
    if (hasLast_) {
        const Vec3 travel = now - last_;
        const float distance = travel.Length();
        if (distance > 1e-4f) {
            // Flying from (0,0,0) to (0,0,2) gives direction (0,0,1) and length 2, so the ray ends
            // where the projectile is now.
            Physics::RaycastAll(last_, travel / distance, sweep_, distance, SweepMask());
            for (const RaycastHit& hit : sweep_) {
                const GameObject* other = hit.rigidbodyObject ? hit.rigidbodyObject : hit.gameObject();
                // The projectile's own colliders lie on the ray as well and must not set it off;
                // triggers are passed through.
                if (!other || other == gameObject() || hit.collider->isTrigger) continue;
                // Explode centres the blast on the transform, so the projectile is first moved
                // back to the point of contact.
                transform()->SetPosition(hit.point);
                Explode(other, hit.point, hit.normal);
                return;
            }
        }
    }
    last_ = now;
    hasLast_ = true;
}

int ProjectileScript::SweepMask() const {
    // What the rocket's body would bump into: the layers its own layer does
    // not ignore (the window barriers let it fly out of the house).
    int mask = Physics::kDefaultRaycastLayers;
    const int own = gameObject()->layer;
    // Each ignored layer clears its own bit: layer 3 takes away 8. The unsigned 1 keeps the shift
    // well defined up to layer 31.
    for (int layer = 0; layer < 32; ++layer)
        if (Physics::GetIgnoreLayerCollision(own, layer)) mask &= ~static_cast<int>(1u << layer);
    return mask;
}

void ProjectileScript::OnCollisionEnter(const Collision& collision) {
    Explode(collision.gameObject, collision.point, collision.normal);
}

// Picks the effect by the tag of what was hit, then applies the blast. The flag is set first,
// because a sweep hit and a collision can both report the same contact.
void ProjectileScript::Explode(const GameObject* other, Vec3 point, Vec3 normal) {
    if (exploded_) return;
    exploded_ = true;
    // With no object to ask, the hit counts as untagged and so gets the concrete effect.
    const std::string& tag = other ? other->tag : std::string("Untagged");
    const Quat facing = EffectSpawner::FacingNormal(normal);
    const Ref<GameObject>* effect = nullptr;
    if (tag == metalImpactStaticTag || tag == metalImpactTag)
        effect = &explosionMetalTemplate;
    else if (tag == concreteImpactStaticTag || tag == concreteImpactTag || tag == "Untagged" || tag == "Wall")
        effect = &explosionConcreteTemplate;
    else if (tag == woodImpactStaticTag || tag == woodImpactTag || tag == "Door")
        effect = &explosionWoodTemplate;
    else if (tag == dirtImpactStaticTag || tag == dirtImpactTag)
        effect = &explosionDirtTemplate;
    else if (tag == enemyImpactTag || tag == "Enemy (Static)" || tag == "Player")
        effect = &explosionEnemyTemplate;
    // A tag outside the lists shows no surface effect, but the blast below still happens.
    if (effect) EffectSpawner::Spawn(*effect, point, facing);
    // A zombie hit directly is hurt by the blast alone.
    AreaBlast::Grenade(transform()->position(), radius, power, damage, enemyImpactTag).Apply();
    Destroy(gameObject());
}

// Only the public fields are registered; the flight state, such as launched_ and last_, is not.
EMBERLINE_REGISTER(ProjectileScript, platform::Behaviour) {
    t.Field("explosionMetalTemplate", &ProjectileScript::explosionMetalTemplate)
        .Field("explosionConcreteTemplate", &ProjectileScript::explosionConcreteTemplate)
        .Field("explosionDirtTemplate", &ProjectileScript::explosionDirtTemplate)
        .Field("explosionWoodTemplate", &ProjectileScript::explosionWoodTemplate)
        .Field("explosionEnemyTemplate", &ProjectileScript::explosionEnemyTemplate)
        .Field("metalImpactStaticTag", &ProjectileScript::metalImpactStaticTag)
        .Field("metalImpactTag", &ProjectileScript::metalImpactTag)
        .Field("woodImpactStaticTag", &ProjectileScript::woodImpactStaticTag)
        .Field("woodImpactTag", &ProjectileScript::woodImpactTag)
        .Field("concreteImpactStaticTag", &ProjectileScript::concreteImpactStaticTag)
        .Field("concreteImpactTag", &ProjectileScript::concreteImpactTag)
        .Field("dirtImpactStaticTag", &ProjectileScript::dirtImpactStaticTag)
        .Field("dirtImpactTag", &ProjectileScript::dirtImpactTag)
        .Field("enemyImpactTag", &ProjectileScript::enemyImpactTag)
        .Field("force", &ProjectileScript::force)
        .Field("despawnTime", &ProjectileScript::despawnTime)
        .Field("radius", &ProjectileScript::radius)
        .Field("power", &ProjectileScript::power)
        .Field("damage", &ProjectileScript::damage)
        .Field("damageManager", &ProjectileScript::damageManager);
}

}  // namespace game
