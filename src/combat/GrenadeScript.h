#pragma once
// A grenade from the hand or the launcher: thrown with a random force and a
// spin, it clatters on what it touches and, after its fuse, explodes with
// the shared blast and a surface effect of the ground below (or, as a smoke
// grenade, smokes).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace game {

class DamageManager;

class GrenadeScript : public platform::Behaviour {
public:
    float grenadeTimer = 5;  // the fuse
    platform::Ref<platform::GameObject> explosionMetalTemplate;
    platform::Ref<platform::GameObject> explosionConcreteTemplate;
    platform::Ref<platform::GameObject> explosionDirtTemplate;
    platform::Ref<platform::GameObject> explosionWoodTemplate;
    platform::Ref<platform::GameObject> explosionEnemyTemplate;
    std::string metalImpactStaticTag = "Metal (Static)";
    std::string metalImpactTag = "Metal";
    std::string woodImpactStaticTag = "Wood (Static)";
    std::string woodImpactTag = "Wood";
    std::string concreteImpactStaticTag = "Concrete (Static)";
    std::string concreteImpactTag = "Concrete";
    std::string dirtImpactStaticTag = "Dirt (Static)";
    std::string dirtImpactTag = "Dirt";
    std::string enemyImpactTag = "Enemy";
    float radius = 25;
    float power = 350;
    int damage = 100;
    float minimumForce = 350;
    float maximumForce = 850;
    float throwForce = 0;
    bool isSmokeGrenade = false;
    float startSmokeTime = 0, stopSmokeTime = 0, destroyTimer = 0;
    platform::Ref<platform::ParticleSystem> smokeParticles;
    bool isFlashbang = false;
    platform::Ref<platform::AudioSource> audioSource;
    std::string groundTag;
    platform::Ref<DamageManager> damageManager;
    std::vector<std::string> impactConcreteSound;
    std::vector<std::string> impactWoodSound;
    std::vector<std::string> impactDirtSound;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    platform::Routine ExplosionTimer();
    platform::Routine SmokeTimer();
    void PlayImpact(const std::vector<std::string>& clips);
    bool thrown_ = false;
};

}  // namespace game
