#pragma once
// The weapon in the player's hands: reads the touch controls every frame
// and, by the weapon's kind switches, fires single shots, automatic fire,
// shotgun pellets, the minigun, the flamethrower, rockets, launcher grenades
// or thrown grenades, or swings a melee weapon. It owns the magazine and the
// reserve (saved per weapon), the arm animation flags, the accuracy cone and
// what a bullet does where it lands (the impact table).
#include <array>
#include <string>
#include <vector>

#include "combat/ArmControllerSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Material.h"

namespace platform {
class Animator;
class FirstPersonController;
class MeshRenderer;
class TouchControls;
}  // namespace platform

namespace game {

class DamageManager;
class ItemData;

class ArmControllerScript : public platform::Behaviour {
public:
    // Every layer but 12 (ignored by bullets) and 16 (barriers).
    static constexpr int playerLayerMask = -69633;

    platform::Ref<platform::Animator> anim;
    bool isReloading = false, outOfAmmo = false, isShooting = false, isAimShooting = false, isHolding = false,
         isDrawing = false, isRunning = false, isJumping = false, isAimNeed = false, isMeleeAttacking = false,
         isGrenadeReloading = false, enableMinigunShooting = false;
    int randomAttackAnim = 1;  // melee swing chosen, 1 … 3
    float lastFired = -1000;   // game time of the last shot
    float holdTime = 0;        // seconds of continuous fire
    int currentAmmoInMag = 0;  // grenades in hand for a hand grenade
    int currentAmmoInPack = 0;
    int damage = 0;         // per hit (scene)
    int currentDamage = 0;  // after the skin's multiplier
    int maxAmmoInMag = 0;   // scene
    int maxAmmoInPack = 0;
    int maxAmmoInPackStart = 0;
    ArmMeleeSettings MeleeSettings;
    ArmShootSettings ShootSettings;
    ArmReloadSettings ReloadSettings;
    ArmImpactTags ImpactTags;
    ArmEffectComponents Components;
    ArmEffectTemplates Templates;
    ArmSpawnPoints Spawnpoints;
    ArmAudioClips AudioClips;
    std::vector<platform::Ref<platform::MeshRenderer>> currentMeshes;  // what a skin repaints
    platform::Material defaultMaterial;
    bool noSwitch = false;  // a reload is running
    platform::Ref<platform::TouchControls> playerInput;
    platform::Ref<platform::FirstPersonController> playerController;
    platform::Ref<DamageManager> damageManager;  // the health component last hit
    platform::Ref<ItemData> itemData;

    void Awake() override;
    void Update() override;

    // Ammunition: the saved counts at start-up, the magazine filled from the
    // reserve, a bought magazine, the end of a reload (animation event).
    void InitAmmo();
    void RefillAmmo();
    void AddMag(int count);
    void ReloadFinish();
    // Skins: damage times the skin's multiplier (kept for the weapon's own
    // start, which may come later), and its look (null: the meshes' own looks).
    void UpdateDamage(float multiplier);
    void UpdateMaterial(const platform::Material* material);

    // The firing paths.
    void Shoot();
    void ShotgunShoot();
    void GrenadeLauncherShoot();
    void Reload();
    // The old magazine falls out at a reload of a gun that has one (data:
    // Templates.magazineTemplate); also callable from a reload clip's event.
    void DropMagazine();
    // Animation event: the moment a melee swing connects.
    void MeleeHit();

    // Accuracy: 1 is dead on; continuous fire loses 0.1 per second down to the floor.
    float GetAccuracy() const;
    platform::Vec3 ReturnFireRayWithAccuracy(float accuracy, platform::Vec3 direction) const;
    static platform::Vec3 RotateByAngles(platform::Vec3 direction, float x, float y);

    // What a bullet (force factor 20) or a swing (2) does where it lands.
    void ApplyImpact(const platform::RaycastHit& hit, platform::Vec3 direction, float damageForceFactor);

    bool IsMeleeWeapon() const { return MeleeSettings.isMeleeWeapon; }

private:
    float skinMultiplier_ = 1;                        // the worn skin's damage factor
    std::vector<platform::Material> unskinnedLooks_;  // currentMeshes' looks before any skin
    void AnimationCheck();
    void ControlFrame();
    void FlamethrowerFrame(bool fireHeld, bool free);
    void MinigunFrame(bool fireHeld);
    void MeleeAttack();
    void AimTriggerOrFire();
    void PlayRandomShot(platform::AudioSource* source, bool oneShot);
    void SpawnProjectile();
    void SaveMagIfChanged();
    void EnsureKeys();
    void ShowGrenadeModels(bool show);
    void SetFlashLight(bool on);

    // Timed sequences.
    platform::Routine ProjectileShoot();
    platform::Routine GrenadeThrow();
    platform::Routine HideGrenadeTimer();
    platform::Routine BulletInMagTimer();
    void MuzzleFlash();       // shows the flash now; it is hidden 0.02 s later
    void CasingDelay();       // casings drop after casingDelay
    void TickTimedEffects();  // hides flashes and drops casings when due
    void DropCasings();

    std::string magKey_, packKey_;
    int savedMag_ = -1;
    double flashHideAt_ = -1;
    static constexpr int kPendingCasings = 16;
    std::array<double, kPendingCasings> casingDue_{};
    int casingCount_ = 0;
};

}  // namespace game
