#pragma once
// Health of a zombie behind the main menu: a tap or a barrel's blast takes
// its health, and on its next frame it falls as a ragdoll, pushed by the shot
// or thrown by the blast. It stays where it fell.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
}

namespace game {

class RagdollZombie;

class MenuDamageManager : public platform::Behaviour {
public:
    int HP = 100;
    std::vector<std::string> deadSound;
    bool isDead = false;
    platform::Ref<RagdollZombie> ragdollZombie;
    platform::Ref<platform::AudioSource> mainAudioSource;
    platform::Vec3 damageForce{};  // the push of the last shot
    bool damageExplosion = false;  // the death came from a blast
    float explosionForce = 0;
    platform::Vec3 explosionPosition{};
    float explosionRadius = 0;

    void Awake() override;
    void Update() override;

    void ApplyDamage(int damage);  // only while health is left

private:
    void Die();
};

}  // namespace game
