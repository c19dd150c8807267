#pragma once
// A rocket: launched with a fixed force, it points along its flight and
// explodes with the shared blast on its first contact; one that hits nothing
// is removed after despawnTime.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace game {

class DamageManager;

class ProjectileScript : public platform::Behaviour {
public:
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
    float force = 5000;
    float despawnTime = 30;
    float radius = 50;
    float power = 250;
    int damage = 100;
    platform::Ref<DamageManager> damageManager;

    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    // Goes off against `other` at a contact point facing `normal`.
    void Explode(const platform::GameObject* other, platform::Vec3 point, platform::Vec3 normal);
    int SweepMask() const;  // the layers the path test looks at

    bool launched_ = false;
    bool hasLast_ = false;
    platform::Vec3 last_;  // where the last physics step left the rocket
    std::vector<platform::RaycastHit> sweep_;
    bool exploded_ = false;
};

}  // namespace game
