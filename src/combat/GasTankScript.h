#pragma once
// A gas tank that is hit spews flame, spins and is driven by its own thrust,
// then explodes after its fuse with the shared blast.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioSource;
class Light;
class ParticleSystem;
}  // namespace platform

namespace game {

class DamageManager;

class GasTankScript : public platform::Behaviour {
public:
    float randomRotationValue = 0;
    float randomValue = 0;
    bool routineStarted = false;
    bool isHit = false;  // set by hits and blasts
    std::string explosionPool;
    std::string destroyedGasTankPool;
    float explosionTimer = 3;  // the fuse in seconds
    float rotationSpeed = 1;
    float maxRotationSpeed = 10;
    float moveSpeed = 500;
    float audioPitchIncrease = 0.5f;
    float explosionRadius = 12.5f;
    float explosionForce = 4000;
    platform::Ref<platform::Light> lightObject;
    platform::Ref<platform::ParticleSystem> flameParticles;
    platform::Ref<platform::ParticleSystem> smokeParticles;
    platform::Ref<platform::AudioSource> flameSound;
    platform::Ref<platform::AudioSource> impactSound;
    bool audioHasPlayed = false;
    int damage = 100;
    platform::Ref<DamageManager> damageManager;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    platform::Routine Explode();
};

}  // namespace game
