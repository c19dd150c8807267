/*
 * Picks a pooled or a fresh copy by the template's name, and callers must be ready for null.
 */
#include "combat/EffectSpawner.h"

#include "platform/core/Instantiate.h"
#include "platform/core/ObjectPool.h"

using namespace platform;

namespace game {

namespace {
constexpr float kUnpooledLifetime = 5.0f;  // copies made without a pool clean up after themselves
}

GameObject* EffectSpawner::Spawn(const Ref<GameObject>& effect, Vec3 position, Quat rotation) {
    const GameObject* original = effect.Get();
    if (!original) return nullptr;
    ObjectPools& pools = ObjectPools::Instance();
    // Pooled copies get no timed Destroy here, since the pool reuses its objects.
    if (pools.HasPool(original->name)) return pools.Spawn(original->name, position, rotation);
    GameObject* copy = Instantiate(*original, position, rotation);
    if (!copy) return nullptr;
    // A template kept switched off would otherwise yield a copy that never shows.
    if (!copy->activeSelf()) copy->SetActive(true);
    Destroy(copy, kUnpooledLifetime);
    return copy;
}

Quat EffectSpawner::FacingNormal(Vec3 normal) { return Quat::FromToRotation(Vec3::Forward(), normal); }

}  // namespace game
