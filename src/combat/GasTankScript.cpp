/*
 * Runs a tank from its first hit to its explosion. Nothing but the impact sound happens until
 * isHit is set; from then on Update pushes and turns the tank each frame, raises the pitch of the
 * flame sound and, once, starts the Explode coroutine as the fuse. The flags audioHasPlayed and
 * routineStarted keep the one-time steps from repeating, because isHit is not cleared here.
 */
#include "combat/GasTankScript.h"

#include <algorithm>

#include "combat/AreaBlast.h"
#include "combat/DamageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"

using namespace platform;

namespace game {

namespace {
constexpr float kBurningLight = 3;
}

void GasTankScript::Start() {
    if (Light* light = lightObject.Get()) light->intensity = 0;
    // The sign decides which way the tank spins about its z axis, and the size how fast.
    randomValue = static_cast<float>(Random::Range(-50, 50));
}

void GasTankScript::Update() {
    if (!isHit) return;
    const float dt = Time::deltaTime();
    // Grows by the seconds burned: with the default fuse of 3 it ends near 3, below the cap of 10.
    randomRotationValue = std::min(randomRotationValue + dt, maxRotationSpeed);
    // The push is along the tank's own down axis, so its direction turns with the tank.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddRelativeForce(Vec3::Down() * moveSpeed * dt);
    transform()->Rotate(Vec3{randomRotationValue, 0, randomValue * rotationSpeed * dt});
    if (ParticleSystem* flame = flameParticles.Get()) flame->Play();
    if (ParticleSystem* smoke = smokeParticles.Get()) smoke->Play();
    if (AudioSource* sound = flameSound.Get()) {
        sound->pitch += audioPitchIncrease * dt;
        if (!audioHasPlayed) {
            audioHasPlayed = true;
            sound->Play();
        }
    }
    // Without this flag each further frame would start another fuse and so another explosion.
    if (!routineStarted) {
        routineStarted = true;
        StartCoroutine(Explode());
        if (Light* light = lightObject.Get()) light->intensity = kBurningLight;
    }
}

void GasTankScript::OnCollisionEnter(const Collision&) {
    if (AudioSource* sound = impactSound.Get()) sound->Play();
}

Routine GasTankScript::Explode() {
    co_await WaitForSeconds{explosionTimer};
    // Read after the wait, since the tank has been moving while it burned; wreck, blast and
    // fireball share this place.
    const Vec3 position = transform()->position();
    const Quat rotation = transform()->rotation();
    ObjectPools::Instance().Spawn(destroyedGasTankPool, position, rotation);
    AreaBlast::Barrel(position, explosionRadius, explosionForce, damage).Apply();
    ObjectPools::Instance().Spawn(explosionPool, position, rotation);
    Destroy(gameObject());
}

// The running state is registered beside the settings: a tank that starts with isHit true burns
// from its first Update.
EMBERLINE_REGISTER(GasTankScript, platform::Behaviour) {
    t.Field("randomRotationValue", &GasTankScript::randomRotationValue)
        .Field("randomValue", &GasTankScript::randomValue)
        .Field("routineStarted", &GasTankScript::routineStarted)
        .Field("isHit", &GasTankScript::isHit)
        .Field("explosionPool", &GasTankScript::explosionPool)
        .Field("destroyedGasTankPool", &GasTankScript::destroyedGasTankPool)
        .Field("explosionTimer", &GasTankScript::explosionTimer)
        .Field("rotationSpeed", &GasTankScript::rotationSpeed)
        .Field("maxRotationSpeed", &GasTankScript::maxRotationSpeed)
        .Field("moveSpeed", &GasTankScript::moveSpeed)
        .Field("audioPitchIncrease", &GasTankScript::audioPitchIncrease)
        .Field("explosionRadius", &GasTankScript::explosionRadius)
        .Field("explosionForce", &GasTankScript::explosionForce)
        .Field("lightObject", &GasTankScript::lightObject)
        .Field("flameParticles", &GasTankScript::flameParticles)
        .Field("smokeParticles", &GasTankScript::smokeParticles)
        .Field("flameSound", &GasTankScript::flameSound)
        .Field("impactSound", &GasTankScript::impactSound)
        .Field("audioHasPlayed", &GasTankScript::audioHasPlayed)
        .Field("damage", &GasTankScript::damage)
        .Field("damageManager", &GasTankScript::damageManager);
}

}  // namespace game
