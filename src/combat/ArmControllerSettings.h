/*
 * Groups a weapon's tuning into eight plain structs, each held by value in ArmControllerScript:
 * melee reach, firing, reloading, surface tags, effects, effect templates, spawn points and sound.
 * The structs have no behaviour besides a static Reflect template, which hands a visitor each
 * field's name and member pointer, so outside code can walk the fields without spelling them out.
 * Features are chosen by bool switches that all start false. A field added to a struct stays
 * unknown to visitors until that struct's Reflect lists it too.
 */
#pragma once
// The weapon controller's settings records: plain data set on the weapon
// object in the scene, with the defaults a new weapon starts from.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace platform {
// Only Refs to these types are stored here, so their names are enough; code that reaches through
// such a Ref has to include the full header itself.
class AudioSource;
class Light;
class ParticleSystem;
}  // namespace platform

namespace game {

// The controller's IsMeleeWeapon() returns the flag as it stands, so it alone marks a weapon as
// melee. The distances have non-zero defaults on a gun too and say nothing about the kind.
struct ArmMeleeSettings {
    bool isMeleeWeapon = false;
    float hitDistance = 1;  // how far the swing reaches
    float hitRadius = 2;    // how wide it sweeps

    // The visitor is called once per field with a string and a pointer to member, and no object is
    // involved: it applies the pointer to whichever instance it works on. V is taken by reference,
    // so it can gather state over the calls, and it must accept each field type listed, here bool
    // and float. The string is independent of the member's name: renaming the member leaves the
    // string as it was unless both are edited.
    template <class V>
    static void Reflect(V& v) {
        v("isMeleeWeapon", &ArmMeleeSettings::isMeleeWeapon);
        v("hitDistance", &ArmMeleeSettings::hitDistance);
        v("hitRadius", &ArmMeleeSettings::hitRadius);
    }
};

// The weapon's kind is spread over independent flags instead of one enum, so the struct itself
// accepts any combination, and it is the controller that decides what a mixture does. With all of
// them false the weapon is a plain single-shot gun.
struct ArmShootSettings {
    bool automaticFire = false;
    // The default 600 means ten shots a second, one every 60 / 600 = 0.1 s. Because the minigun
    // reads the same number per second, a value copied from a rifle to a minigun is 60 times
    // faster.
    float fireRate = 600;  // shots per minute (the minigun: shots per second)
    // The three accuracies share one scale on which 1 is dead on, and the defaults run aimed,
    // normal, minimum from best to worst. At the controller's loss of 0.1 per second, continuous
    // fire takes 3.5 s to fall from 0.95 to 0.6, and 3.9 s from 0.99.
    float accuracyAimed = 0.99f;
    float accuracyNorm = 0.95f;
    float accuracyMin = 0.6f;
    float maxAngle = 15;  // degrees of spread at accuracy 0
    float bulletDistance = 500;
    float bulletForce = 500;
    bool useShotgunSpread = false;
    float spreadSize = 2;
    int pellets = 30;
    bool projectileWeapon = false;  // rockets
    bool grenadeLauncher = false;
    platform::Ref<platform::GameObject> projectile;         // the fired rocket or grenade (template)
    platform::Ref<platform::GameObject> currentProjectile;  // the models shown on the weapon
    platform::Ref<platform::GameObject> currentProjectileSecond;
    float reloadTime = 0;
    bool grenade = false;  // a hand grenade
    float throwDelay = 0.15f;
    float hideGrenadeTimer = 0.75f;
    float showGrenadeTimer = 0.75f;
    bool flamethrower = false;
    bool minigun = false;

    // Besides numbers and flags, this visitor also has to accept Refs to game objects.
    template <class V>
    static void Reflect(V& v) {
        v("automaticFire", &ArmShootSettings::automaticFire);
        v("fireRate", &ArmShootSettings::fireRate);
        v("accuracyAimed", &ArmShootSettings::accuracyAimed);
        v("accuracyNorm", &ArmShootSettings::accuracyNorm);
        v("accuracyMin", &ArmShootSettings::accuracyMin);
        v("maxAngle", &ArmShootSettings::maxAngle);
        v("bulletDistance", &ArmShootSettings::bulletDistance);
        v("bulletForce", &ArmShootSettings::bulletForce);
        v("useShotgunSpread", &ArmShootSettings::useShotgunSpread);
        v("spreadSize", &ArmShootSettings::spreadSize);
        v("pellets", &ArmShootSettings::pellets);
        v("projectileWeapon", &ArmShootSettings::projectileWeapon);
        v("grenadeLauncher", &ArmShootSettings::grenadeLauncher);
        v("projectile", &ArmShootSettings::projectile);
        v("currentProjectile", &ArmShootSettings::currentProjectile);
        v("currentProjectileSecond", &ArmShootSettings::currentProjectileSecond);
        v("reloadTime", &ArmShootSettings::reloadTime);
        v("grenade", &ArmShootSettings::grenade);
        v("throwDelay", &ArmShootSettings::throwDelay);
        v("hideGrenadeTimer", &ArmShootSettings::hideGrenadeTimer);
        v("showGrenadeTimer", &ArmShootSettings::showGrenadeTimer);
        v("flamethrower", &ArmShootSettings::flamethrower);
        v("minigun", &ArmShootSettings::minigun);
    }
};

struct ArmReloadSettings {
    bool casingOnReload = false;  // revolvers drop their casings when reloading
    // Seconds between the shot and its casing. The controller has room for 16 pending casings, and
    // at 600 shots a minute a delay of 1.6 s would already keep 16 waiting, so long delays and
    // high fire rates don't mix.
    float casingDelay = 0;
    bool hasBulletInMag = false;
    std::vector<platform::Ref<platform::GameObject>> bulletInMag;  // the visible cartridges
    float enableBulletTimer = 1;
    bool usesInsert = false;  // shell-by-shell reload

    template <class V>
    static void Reflect(V& v) {
        v("casingOnReload", &ArmReloadSettings::casingOnReload);
        v("casingDelay", &ArmReloadSettings::casingDelay);
        v("hasBulletInMag", &ArmReloadSettings::hasBulletInMag);
        v("bulletInMag", &ArmReloadSettings::bulletInMag);
        v("enableBulletTimer", &ArmReloadSettings::enableBulletTimer);
        v("usesInsert", &ArmReloadSettings::usesInsert);
    }
};

// Five surfaces with two tags each, a plain one and one ending in a space and "(Static)". The tag
// is the whole string, so a scene object needs the same spelling, space and brackets included.
struct ArmImpactTags {
    std::string metalImpactStaticTag = "Metal (Static)";
    std::string metalImpactTag = "Metal";
    std::string woodImpactStaticTag = "Wood (Static)";
    std::string woodImpactTag = "Wood";
    std::string concreteImpactStaticTag = "Concrete (Static)";
    std::string concreteImpactTag = "Concrete";
    std::string dirtImpactStaticTag = "Dirt (Static)";
    std::string dirtImpactTag = "Dirt";
    std::string enemyImpactTag = "Enemy";
    std::string enemyImpactStaticTag = "Enemy (Static)";

    template <class V>
    static void Reflect(V& v) {
        v("metalImpactStaticTag", &ArmImpactTags::metalImpactStaticTag);
        v("metalImpactTag", &ArmImpactTags::metalImpactTag);
        v("woodImpactStaticTag", &ArmImpactTags::woodImpactStaticTag);
        v("woodImpactTag", &ArmImpactTags::woodImpactTag);
        v("concreteImpactStaticTag", &ArmImpactTags::concreteImpactStaticTag);
        v("concreteImpactTag", &ArmImpactTags::concreteImpactTag);
        v("dirtImpactStaticTag", &ArmImpactTags::dirtImpactStaticTag);
        v("dirtImpactTag", &ArmImpactTags::dirtImpactTag);
        v("enemyImpactTag", &ArmImpactTags::enemyImpactTag);
        v("enemyImpactStaticTag", &ArmImpactTags::enemyImpactStaticTag);
    }
};

// Most effects here are a switch plus the Ref it governs, and a weapon needs both set in the
// scene. The weapon trail has no switch of its own.
struct ArmEffectComponents {
    bool useMuzzleflash = false;
    platform::Ref<platform::GameObject> sideMuzzle;
    platform::Ref<platform::GameObject> topMuzzle;
    platform::Ref<platform::GameObject> frontMuzzle;
    std::vector<platform::Material> muzzleflashSideSprites;  // one is drawn on the side flash per shot
    bool useLightFlash = false;
    platform::Ref<platform::Light> lightFlash;
    bool playSmoke = false;
    // Since the flamethrower draws its flame with this system, replacing the smoke on such a
    // weapon replaces the flame as well.
    platform::Ref<platform::ParticleSystem> smokeParticles;  // also the flamethrower's flame
    bool playSparks = false;
    platform::Ref<platform::ParticleSystem> sparkParticles;
    bool playTracers = false;
    platform::Ref<platform::ParticleSystem> bulletTracerParticles;
    platform::Ref<platform::GameObject> weaponTrail;  // the melee swing's trail

    template <class V>
    static void Reflect(V& v) {
        v("useMuzzleflash", &ArmEffectComponents::useMuzzleflash);
        v("sideMuzzle", &ArmEffectComponents::sideMuzzle);
        v("topMuzzle", &ArmEffectComponents::topMuzzle);
        v("frontMuzzle", &ArmEffectComponents::frontMuzzle);
        v("muzzleflashSideSprites", &ArmEffectComponents::muzzleflashSideSprites);
        v("useLightFlash", &ArmEffectComponents::useLightFlash);
        v("lightFlash", &ArmEffectComponents::lightFlash);
        v("playSmoke", &ArmEffectComponents::playSmoke);
        v("smokeParticles", &ArmEffectComponents::smokeParticles);
        v("playSparks", &ArmEffectComponents::playSparks);
        v("sparkParticles", &ArmEffectComponents::sparkParticles);
        v("playTracers", &ArmEffectComponents::playTracers);
        v("bulletTracerParticles", &ArmEffectComponents::bulletTracerParticles);
        v("weaponTrail", &ArmEffectComponents::weaponTrail);
    }
};

// There are nine impact templates for the ten impact tags: metal, wood, concrete and dirt have a
// static and a plain one, while the enemy has a single template for both of its tags.
struct ArmEffectTemplates {
    platform::Ref<platform::GameObject> casingTemplate;
    platform::Ref<platform::GameObject> metalImpactStaticTemplate;
    platform::Ref<platform::GameObject> metalImpactTemplate;
    platform::Ref<platform::GameObject> woodImpactStaticTemplate;
    platform::Ref<platform::GameObject> woodImpactTemplate;
    platform::Ref<platform::GameObject> concreteImpactStaticTemplate;
    platform::Ref<platform::GameObject> concreteImpactTemplate;
    platform::Ref<platform::GameObject> dirtImpactStaticTemplate;
    platform::Ref<platform::GameObject> dirtImpactTemplate;
    platform::Ref<platform::GameObject> enemyImpactTemplate;
    platform::Ref<platform::GameObject> magazineTemplate;  // the empty magazine a reload drops (magazine-fed guns)

    template <class V>
    static void Reflect(V& v) {
        v("casingTemplate", &ArmEffectTemplates::casingTemplate);
        // Visited second although declared last. A visitor that goes by name doesn't notice, but
        // one that relied on declaration order would.
        v("magazineTemplate", &ArmEffectTemplates::magazineTemplate);
        v("metalImpactStaticTemplate", &ArmEffectTemplates::metalImpactStaticTemplate);
        v("metalImpactTemplate", &ArmEffectTemplates::metalImpactTemplate);
        v("woodImpactStaticTemplate", &ArmEffectTemplates::woodImpactStaticTemplate);
        v("woodImpactTemplate", &ArmEffectTemplates::woodImpactTemplate);
        v("concreteImpactStaticTemplate", &ArmEffectTemplates::concreteImpactStaticTemplate);
        v("concreteImpactTemplate", &ArmEffectTemplates::concreteImpactTemplate);
        v("dirtImpactStaticTemplate", &ArmEffectTemplates::dirtImpactStaticTemplate);
        v("dirtImpactTemplate", &ArmEffectTemplates::dirtImpactTemplate);
        v("enemyImpactTemplate", &ArmEffectTemplates::enemyImpactTemplate);
    }
};

// Casings have a list of points, so one weapon can drop them from several places, while bullets
// and the magazine have one point each.
struct ArmSpawnPoints {
    std::vector<platform::Ref<platform::Transform>> casingSpawnPoints;
    platform::Ref<platform::Transform> bulletSpawnPoint;
    platform::Ref<platform::Transform> magazineSpawnPoint;  // where the dropped magazine leaves the gun

    template <class V>
    static void Reflect(V& v) {
        v("casingSpawnPoints", &ArmSpawnPoints::casingSpawnPoints);
        v("magazineSpawnPoint", &ArmSpawnPoints::magazineSpawnPoint);
        v("bulletSpawnPoint", &ArmSpawnPoints::bulletSpawnPoint);
    }
};

// Four separate sources let a reload, a looping shot sound and the minigun's spin sound at the
// same time without cutting each other off. Clips are given by name, and shootSound is a list so
// that shots can vary.
struct ArmAudioClips {
    platform::Ref<platform::AudioSource> mainAudioSource;
    platform::Ref<platform::AudioSource> reloadAudioSource;
    platform::Ref<platform::AudioSource> loopShootAudioSource;
    platform::Ref<platform::AudioSource> minigunSpinAudioSource;
    std::vector<std::string> shootSound;
    std::string reloadSound;
    std::string noBulletSound;
    std::string minigunSpinSound;

    template <class V>
    static void Reflect(V& v) {
        v("mainAudioSource", &ArmAudioClips::mainAudioSource);
        v("reloadAudioSource", &ArmAudioClips::reloadAudioSource);
        v("loopShootAudioSource", &ArmAudioClips::loopShootAudioSource);
        v("minigunSpinAudioSource", &ArmAudioClips::minigunSpinAudioSource);
        v("shootSound", &ArmAudioClips::shootSound);
        v("reloadSound", &ArmAudioClips::reloadSound);
        v("noBulletSound", &ArmAudioClips::noBulletSound);
        v("minigunSpinSound", &ArmAudioClips::minigunSpinSound);
    }
};

}  // namespace game
