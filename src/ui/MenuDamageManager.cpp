/*
 * Keeps a menu zombie's health and turns it into a ragdoll once that is used up. ApplyDamage only
 * lowers HP; the next Update notices and calls Die, which reads the force or blast fields to
 * choose the push. Whoever deals the damage can therefore fill those fields just after
 * ApplyDamage, as long as Update has not run yet.
 */
#include "ui/MenuDamageManager.h"

#include "combat/RagdollZombie.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

namespace {
constexpr float kBlastLift = 3.0f;
}

// References already set are kept; only empty ones are looked up on the same object.
void MenuDamageManager::Awake() {
    if (!ragdollZombie) ragdollZombie = GetComponent<RagdollZombie>();
    if (!mainAudioSource) mainAudioSource = GetComponent<AudioSource>();
}

void MenuDamageManager::ApplyDamage(int damage) {
    if (HP > 0) HP -= damage;
}

void MenuDamageManager::Update() {
    if (HP > 0) return;
    // A hit may take HP below zero, as 30 - 100 = -70, so it is brought back to 0.
    HP = 0;
    // isDead lets Die run once, though HP stays at 0 on later frames.
    if (!isDead) Die();
}

void MenuDamageManager::Die() {
    isDead = true;
    if (RagdollZombie* r = ragdollZombie.Get()) {
        r->RagdollEnable();
        if (damageExplosion)
            r->RagdollForce(explosionForce, explosionPosition, explosionRadius, kBlastLift);
        else
            r->RagdollForce(damageForce);
    }
    if (AudioSource* s = mainAudioSource.Get(); s && !deadSound.empty())
        s->PlayOneShot(deadSound[static_cast<size_t>(Random::Range(0, static_cast<int>(deadSound.size())))]);
}

EMBERLINE_REGISTER(MenuDamageManager, platform::Behaviour) {
    t.Field("HP", &MenuDamageManager::HP)
        .Field("deadSound", &MenuDamageManager::deadSound)
        .Field("isDead", &MenuDamageManager::isDead)
        .Field("ragdollZombie", &MenuDamageManager::ragdollZombie)
        .Field("mainAudioSource", &MenuDamageManager::mainAudioSource)
        .Field("damageForce", &MenuDamageManager::damageForce)
        .Field("damageExplosion", &MenuDamageManager::damageExplosion)
        .Field("explosionForce", &MenuDamageManager::explosionForce)
        .Field("explosionPosition", &MenuDamageManager::explosionPosition)
        .Field("explosionRadius", &MenuDamageManager::explosionRadius)
        .Method("ApplyDamage", &MenuDamageManager::ApplyDamage);
}

}  // namespace game
