#include "combat/PooledEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fx/ParticleSystem.h"

using namespace platform;

namespace game {

void PooledEffect::Awake() {
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) bursts_.emplace_back(p);
}

void PooledEffect::OnEnable() {
    age_ = 0;
    // A copy taken from the pool plays its bursts from where it now stands,
    // every time: also the first, when the systems' own Awake has just
    // started them (Play alone would not restart a running system).
    for (const Ref<ParticleSystem>& ref : bursts_)
        if (ParticleSystem* particles = ref.Get(); particles && particles->playOnAwake) {
            particles->Clear();
            particles->Stop();
            particles->Play();
        }
}

void PooledEffect::Update() {
    age_ += Time::deltaTime();
    if (age_ >= lifetime) ObjectPools::Instance().Despawn(gameObject());
}

EMBERLINE_REGISTER(PooledEffect, platform::Behaviour) { t.Field("lifetime", &PooledEffect::lifetime); }

}  // namespace game
