#pragma once
// The blast every explosive shares (barrels, gas tanks, grenades, rockets):
// everything within the radius is handled on its own, in the order found.
// Loose bodies are thrown, barrels go off, gas tanks catch fire, living
// zombies take the damage and remember the blast (their ragdoll flies from
// it), corpses are thrown with half the power, and the player takes his
// share.
//
//   AreaBlast::Barrel(position, explosionRadius, explosionForce, damage).Apply();
//   AreaBlast::Grenade(position, radius, power, damage, enemyImpactTag).Apply();
#include <string_view>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
}

namespace game {

struct AreaBlast {
    platform::Vec3 centre;
    float radius = 0;
    float power = 0;
    float damage = 0;  // to each living zombie, once per collider of it carrying enemyTag
    std::string_view enemyTag = "Enemy";
    float upwardsModifier = 0;  // lifts the loose bodies it throws
    float playerDamage = 0;     // the player's share

    // Barrels and gas tanks: loose bodies are not lifted, the player takes a quarter (whole points).
    static AreaBlast Barrel(platform::Vec3 centre, float radius, float power, int damage);
    // Grenades and rockets: loose bodies are lifted, the player takes 10.
    static AreaBlast Grenade(platform::Vec3 centre, float radius, float power, int damage,
                             std::string_view enemyTag = "Enemy");

    // Sets it off now.
    void Apply() const;

    // A hit or a blast on an explosive (tagged "ExplosiveBarrel" or "GasTank")
    // sets it off on its next frame; false for anything else.
    static bool SetOffExplosive(platform::GameObject& object);
};

}  // namespace game
