/*
 * Runs the barrel's end in two stages: Update watches the explode flag and starts one coroutine,
 * which waits out the fuse, places the wreck, applies the blast and removes the barrel. Whoever
 * hits the barrel only has to set the flag.
 */
#include "combat/ExplosiveBarrelScript.h"

#include "combat/AreaBlast.h"
#include "combat/DamageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

void ExplosiveBarrelScript::Update() {
    randomTime = Random::Range(minTime, maxTime);
    // The flag stays true during the wait, so without routineStarted every frame of the fuse would
    // start another explosion. The fuse is drawn before this test, so the coroutine never reads
    // the initial 0.
    if (explode && !routineStarted) {
        routineStarted = true;
        StartCoroutine(Explode());
    }
}

Routine ExplosiveBarrelScript::Explode() {
    co_await WaitForSeconds{randomTime};
    const Vec3 position = transform()->position();
    const Quat rotation = transform()->rotation();
    ObjectPools::Instance().Spawn(destroyedBarrelPool, position, rotation);
    // Menu-scene zombies carry the same health component, so the one blast serves both scenes.
    AreaBlast::Barrel(position, explosionRadius, explosionForce, damage).Apply();
    ObjectPools::Instance().Spawn(explosionPool, position, rotation);
    // Comes last because the barrel's own fields supply the blast values and pool names used
    // above.
    Destroy(gameObject());
}

EMBERLINE_REGISTER(ExplosiveBarrelScript, platform::Behaviour) {
    t.Field("randomTime", &ExplosiveBarrelScript::randomTime)
        .Field("routineStarted", &ExplosiveBarrelScript::routineStarted)
        .Field("explode", &ExplosiveBarrelScript::explode)
        .Field("menu", &ExplosiveBarrelScript::menu)
        .Field("explosionPool", &ExplosiveBarrelScript::explosionPool)
        .Field("destroyedBarrelPool", &ExplosiveBarrelScript::destroyedBarrelPool)
        .Field("minTime", &ExplosiveBarrelScript::minTime)
        .Field("maxTime", &ExplosiveBarrelScript::maxTime)
        .Field("explosionRadius", &ExplosiveBarrelScript::explosionRadius)
        .Field("explosionForce", &ExplosiveBarrelScript::explosionForce)
        .Field("damage", &ExplosiveBarrelScript::damage)
        .Field("damageManager", &ExplosiveBarrelScript::damageManager)
        .Field("menuDamageManager", &ExplosiveBarrelScript::menuDamageManager);
}

}  // namespace game
