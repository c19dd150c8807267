/*
 * Runs one held weapon, whatever its kind: firing, reloading, ammunition, skins and effects. Each
 * frame AnimationCheck turns the animator's state into flags, ControlFrame reads those flags with
 * the touch input and picks what to fire, and TickTimedEffects ends flashes and drops casings that
 * have come due. Bullets, pellets and melee hits all end in ApplyImpact, while rockets and
 * grenades leave through SpawnProjectile. RefillAmmo is the one place where rounds move from pack
 * to magazine and where both counts are stored, so InitAmmo, AddMag, ReloadFinish and GrenadeThrow
 * go through it.
 */
#include "combat/ArmControllerScript.h"

#include <algorithm>
#include <cmath>

#include "combat/AreaBlast.h"
#include "combat/DamageManager.h"
#include "combat/EffectSpawner.h"
#include "combat/RagdollZombie.h"
#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "items/ItemData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/FirstPersonController.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;

namespace game {

namespace {
constexpr float kHoldReset = 0.5f;         // a pause this long ends continuous fire
constexpr float kHoldPerAccuracy = 10.0f;  // seconds held per unit of accuracy lost
constexpr float kAimedFloorBonus = 0.1f;
constexpr float kFlashSeconds = 0.02f;
// This and the melee factor scale only the force remembered on a living zombie; loose bodies and
// corpses get the plain bulletForce.
constexpr float kBulletDamageForce = 20.0f;
constexpr float kMeleeDamageForce = 2.0f;
constexpr float kRunBlend = 0.2f;
constexpr float kPelletDepth = 15.0f;  // pellets fan out over a 15-unit deep cone
constexpr float kTwoPi = 6.28318530718f;
constexpr int kHeadShotMultiplier = 3;

void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

void PlayParticles(const Ref<ParticleSystem>& p) {
    if (ParticleSystem* s = p.Get()) s->Play();
}
}  // namespace

// --- creation ---------------------------------------------------------------

void ArmControllerScript::Awake() {
    anim = GetComponent<Animator>();
    itemData = GetComponent<ItemData>();
    playerInput = FindObjectOfType<TouchControls>();
    playerController = FindObjectOfType<FirstPersonController>();
    const ArmShootSettings& s = ShootSettings;
    const bool melee = MeleeSettings.isMeleeWeapon;
    // Only plain guns have their muzzle objects hidden here. TickTimedEffects hides them again
    // after each flash.
    if (!(s.projectileWeapon || melee || s.grenade || s.grenadeLauncher || s.flamethrower)) {
        SetActive(Components.sideMuzzle, false);
        SetActive(Components.topMuzzle, false);
        SetActive(Components.frontMuzzle, false);
    }
    if (!melee && !s.grenade) SetFlashLight(false);
    if (melee) SetActive(Components.weaponTrail, false);
    // A grenade starts out blocked from throwing; AnimationCheck lifts this when the animator
    // reaches Idle.
    if (s.grenade) isGrenadeReloading = true;
    // The multiplier is used here as well as in UpdateDamage, so a skin applied before Awake keeps
    // its effect.
    currentDamage = static_cast<int>(static_cast<float>(damage) * skinMultiplier_);
    EnsureKeys();
}

void ArmControllerScript::EnsureKeys() {
    if (!itemData) itemData = GetComponent<ItemData>();
    // The keys are built once, and an empty magKey_ means they are not ready. If the ItemData is
    // not there yet, a later call tries again, and until then nothing is stored.
    if (!magKey_.empty() || !itemData) return;
    // The item's ID ends both keys, so weapons with different IDs keep separate counts: ID 7
    // appends "7" to each.
    magKey_ = keys::CurrentAmmoInMag + std::to_string(itemData->itemID);
    packKey_ = keys::CurrentAmmoInPack + std::to_string(itemData->itemID);
}

// --- ammunition ---------------------------------------------------------------

void ArmControllerScript::InitAmmo() {
    itemData = GetComponent<ItemData>();
    EnsureKeys();
    if (MeleeSettings.isMeleeWeapon) {
        maxAmmoInPack = maxAmmoInPackStart = currentAmmoInPack = 1;
    } else if (ItemData* item = itemData.Get()) {
        maxAmmoInPack = maxAmmoInMag * item->maxUnit;
        // Start values are set first and saved counts then replace them, each on its own. With 30
        // rounds to a magazine, maxUnit 5 and maxUnitStart 2, the limit is 150 and the starting
        // pack is 60.
        maxAmmoInPackStart = currentAmmoInPack = maxAmmoInMag * item->maxUnitStart;
        if (GameStore::Has(magKey_)) currentAmmoInMag = GameStore::PlainInt(magKey_);
        if (GameStore::Has(packKey_)) currentAmmoInPack = GameStore::PlainInt(packKey_);
    }
    // Settles the two counts into a full magazine plus the rest, and writes them back under the
    // keys.
    RefillAmmo();
}

void ArmControllerScript::RefillAmmo() {
    // Both counts are pooled and dealt out again, so no round is lost. With 7 in the magazine, 20
    // in the pack and room for 30, the magazine gets 27 and the pack 0; with 50 in the pack they
    // become 30 and 27. A negative magazine counts as empty.
    const int pool = currentAmmoInPack + std::max(currentAmmoInMag, 0);
    currentAmmoInMag = std::min(maxAmmoInMag, pool);
    currentAmmoInPack = pool - currentAmmoInMag;
    // A new grenade has come to hand, so its models are shown again after HideGrenadeTimer or an
    // empty pack hid them.
    if (currentAmmoInMag >= 1 && ShootSettings.grenade) ShowGrenadeModels(true);
    EnsureKeys();
    if (magKey_.empty()) return;
    GameStore::SetInt(magKey_, currentAmmoInMag);
    GameStore::SetInt(packKey_, currentAmmoInPack);
    // Remembering the stored value keeps SaveMagIfChanged from writing the same number again at
    // the end of the frame.
    savedMag_ = currentAmmoInMag;
}

void ArmControllerScript::AddMag(int count) {
    // Filling the magazine first means the limit below is checked against settled counts.
    RefillAmmo();
    if (currentAmmoInMag + currentAmmoInPack < maxAmmoInPack) {
        currentAmmoInPack += maxAmmoInMag * count;
        // The limit covers magazine and pack together. With 30 to a magazine and a limit of 150, a
        // full magazine and 100 in the pack plus two magazines would make 190, so the pack is set
        // to 120 and the total is 150.
        if (currentAmmoInMag + currentAmmoInPack > maxAmmoInPack) currentAmmoInPack = maxAmmoInPack - maxAmmoInMag;
        // ControlFrame does not start reloads for miniguns, so their magazine is filled outright
        // here.
        if (ShootSettings.minigun) currentAmmoInMag = maxAmmoInMag;
    }
    RefillAmmo();
}

// Reload only starts the animation, the sound and the dropped parts. The rounds themselves move
// when this runs, so a reload that never gets here leaves the counts as they were.
void ArmControllerScript::ReloadFinish() { RefillAmmo(); }

void ArmControllerScript::SaveMagIfChanged() {
    // Firing changes only the magazine, so the pack needs no write here. Comparing with the last
    // stored value keeps idle frames from touching the store.
    if (magKey_.empty() || currentAmmoInMag == savedMag_) return;
    GameStore::SetInt(magKey_, currentAmmoInMag);
    savedMag_ = currentAmmoInMag;
}

// --- skins ------------------------------------------------------------------

void ArmControllerScript::UpdateDamage(float multiplier) {
    skinMultiplier_ = multiplier;
    // The cast cuts off the fraction: damage 25 with a multiplier of 1.5 gives 37. It starts from
    // the base damage each time, so multipliers do not pile up when skins are swapped.
    currentDamage = static_cast<int>(static_cast<float>(damage) * multiplier);
}

// Taking a skin off gives each mesh back the look it had before the first
// skin; a mesh whose look was never recorded takes defaultMaterial.
void ArmControllerScript::UpdateMaterial(const Material* material) {
    // The looks are recorded on the first call and again only if the number of meshes changes.
    // Recording on every call would store the current skin as the weapon's own look.
    if (unskinnedLooks_.size() != currentMeshes.size()) {
        unskinnedLooks_.clear();
        for (const auto& ref : currentMeshes) {
            const MeshRenderer* mesh = ref.Get();
            // A missing mesh still gets an entry, so both lists keep the same indices.
            unskinnedLooks_.push_back(mesh ? mesh->material : defaultMaterial);
        }
    }
    for (size_t i = 0; i < currentMeshes.size(); ++i)
        if (MeshRenderer* mesh = currentMeshes[i].Get()) mesh->material = material ? *material : unskinnedLooks_[i];
}

// --- the frame ----------------------------------------------------------------

void ArmControllerScript::AnimationCheck() {
    Animator* a = anim.Get();
    if (!a) return;
    // These flags follow the state the animator is in now, not the triggers sent to it. An action
    // started by ControlFrame therefore shows up here on a later frame at the earliest.
    const std::string& state = a->GetCurrentStateName(0);
    isShooting = state == "Fire";
    enableMinigunShooting = state == "Spin";
    isAimShooting = state == "Aim Fire";
    isRunning = state == "Run";
    isJumping = state == "Jump";
    isDrawing = state == "Draw";
    const bool idle = state == "Idle";
    // Weapons that load round by round pass through several states in one reload, so leaving
    // "Reload" does not end it for them; only Idle does. noSwitch is raised and lowered together
    // with the reload.
    if (ReloadSettings.usesInsert && idle) isReloading = noSwitch = false;
    if (ShootSettings.grenade && idle) isGrenadeReloading = noSwitch = false;
    TouchControls* input = playerInput.Get();
    if (state == "Reload") {
        isReloading = noSwitch = true;
        // The zoom is switched off on the next line, so it is read only while isAimNeed is still
        // false. Reading it on each reload frame would replace a remembered true with false, and
        // the aim would not come back.
        if (!isAimNeed && input) isAimNeed = input->zoom();
        if (input) input->SetZoom(false);
    } else {
        if (!ReloadSettings.usesInsert) isReloading = noSwitch = false;
        // The aim returns once the reload is over, which for usesInsert weapons means after Idle
        // and not in the states between inserts.
        if (!(ReloadSettings.usesInsert && isReloading) && isAimNeed) {
            if (input) input->SetZoom(true);
            isAimNeed = false;
        }
    }
    if (MeleeSettings.isMeleeWeapon) {
        isMeleeAttacking = state == "Attack 1" || state == "Attack 2" || state == "Attack 3";
        // The trail is touched only when its state has to change, not on every frame.
        if (GameObject* trail = Components.weaponTrail.Get(); trail && trail->activeSelf() != isMeleeAttacking)
            trail->SetActive(isMeleeAttacking);
    }
}

void ArmControllerScript::Update() {
    // The flags must be fresh before ControlFrame decides on shots. The timed effects come last,
    // so what a shot has queued is already looked at in the same frame.
    AnimationCheck();
    ControlFrame();
    TickTimedEffects();
}

void ArmControllerScript::ControlFrame() {
    const ArmShootSettings& s = ShootSettings;
    const bool melee = MeleeSettings.isMeleeWeapon;
    TouchControls* input = playerInput.Get();
    Animator* a = anim.Get();
    const bool fireHeld = input && input->fireHeld();
    const bool zoom = input && input->zoom();
    // Worked out once, before any shot, so the steps below share one answer. outOfAmmo is still
    // last frame's value here, because step 12 sets it after the firing steps.
    const bool free = !(isReloading || outOfAmmo || isShooting || isAimShooting || isRunning || isJumping);
    const float now = Time::time();

    // 2. Single shots, shotgun, rockets, melee.
    if (fireHeld && !s.automaticFire && free) {
        // Shotguns and launchers have no fireRate test. The "Fire" and "Aim Fire" states clear the
        // free flag, and that is what paces them while the button is held.
        if (s.useShotgunSpread) {
            ShotgunShoot();
        } else if (s.projectileWeapon) {
            StartCoroutine(ProjectileShoot());
        } else if (!(melee || s.grenade || s.grenadeLauncher || s.flamethrower || s.minigun)) {
            // fireRate counts rounds per minute here: 600 allows a shot every 0.1 s. The test is
            // on a held button, so holding it keeps firing single-shot guns too.
            if (now - lastFired > 60.0f / s.fireRate) {
                Shoot();
                lastFired = now;
                isHolding = true;
            }
        }
        if (melee) MeleeAttack();
    }
    // 3. Launcher grenades.
    if (fireHeld && s.grenadeLauncher && free) GrenadeLauncherShoot();
    // 4. Flame.
    if (s.flamethrower) FlamethrowerFrame(fireHeld, free);
    // 5. Automatic fire.
    if (fireHeld && s.automaticFire && free && now - lastFired > 60.0f / s.fireRate) {
        Shoot();
        lastFired = now;
        isHolding = true;
    }
    // 6. Minigun.
    if (s.minigun) MinigunFrame(fireHeld);
    // 7. Continuous fire.
    if (now - lastFired > kHoldReset) {
        // Shots from this frame have already moved lastFired, so they count. A gun with more than
        // 0.5 s between shots starts each one with full accuracy, while faster fire lets holdTime
        // grow.
        isHolding = false;
        holdTime = 0;
    } else {
        holdTime = isHolding ? holdTime + Time::deltaTime() : 0;
    }
    // 8. Aiming.
    if (a && !melee && !s.grenade) a->SetBool("isAiming", zoom);
    // 9. Hand grenades.
    if (s.grenade && fireHeld && !isGrenadeReloading && !isRunning && !isJumping && currentAmmoInMag >= 1) {
        isGrenadeReloading = true;
        if (a) a->SetTrigger("Throw");
        // The two routines run side by side: one handles the count and the flying grenade, the
        // other the models in the hand.
        StartCoroutine(GrenadeThrow());
        StartCoroutine(HideGrenadeTimer());
    }
    // 10. Running.
    const bool running = playerController && playerController->isRunning();
    if (a) a->SetFloat("Run", running ? kRunBlend : 0.0f);
    // 11. Jumping.
    if (input && input->jumpPressed() && !isReloading && !isGrenadeReloading && a) a->Play("Jump");
    // 12. Out of ammunition.
    if (currentAmmoInMag == 0)
        outOfAmmo = true;
    else if (currentAmmoInMag >= 1)
        outOfAmmo = false;
    // 13. Reload.
    const bool reloadPressed = input && input->reloadPressed();
    // outOfAmmo was refreshed just above, so the shot that empties the magazine can start its
    // reload in the same frame. With an empty pack nothing starts, and step 14 gives the click
    // instead.
    if ((reloadPressed || outOfAmmo) && !isReloading && !melee && !s.grenade && !s.minigun && currentAmmoInPack >= 1) {
        Reload();
        if (s.flamethrower) {
            // FlamethrowerFrame has already run this frame and may have started the flame with the
            // last unit of fuel, so it is put out here without waiting for the next frame.
            if (ParticleSystem* flame = Components.smokeParticles.Get()) flame->Stop();
            if (AudioSource* main = AudioClips.mainAudioSource.Get()) main->Stop();
            SetFlashLight(false);
        }
    }
    // 14. Empty click.
    AudioSource* reloadSource = AudioClips.reloadAudioSource.Get();
    // A held button comes through here each frame; the isPlaying test lets the click finish before
    // it starts again.
    if (reloadSource && !reloadSource->isPlaying() && !melee && !s.grenade && fireHeld && outOfAmmo &&
        currentAmmoInPack == 0) {
        reloadSource->clip = AudioClips.noBulletSound;
        reloadSource->Play();
    }
    // 15. The magazine is saved whenever it changes.
    SaveMagIfChanged();
}

void ArmControllerScript::MeleeAttack() {
    // This only starts the swing and its sound. Damage comes from MeleeHit.
    randomAttackAnim = Random::Range(1, 4);
    AudioSource* main = AudioClips.mainAudioSource.Get();
    // A new swing waits until the last one's sound has ended and the animator has left the attack
    // and draw states.
    if ((main && main->isPlaying()) || isMeleeAttacking || isDrawing) return;
    if (Animator* a = anim.Get()) {
        static constexpr const char* kAttacks[] = {"Attack 1", "Attack 2", "Attack 3"};
        // The clamp keeps the index between 0 and 2, whatever is in randomAttackAnim.
        a->SetTrigger(kAttacks[Clamp(randomAttackAnim, 1, 3) - 1]);
    }
    PlayRandomShot(main, true);
}

void ArmControllerScript::FlamethrowerFrame(bool fireHeld, bool free) {
    ParticleSystem* flame = Components.smokeParticles.Get();
    AudioSource* loop = AudioClips.loopShootAudioSource.Get();
    if (fireHeld && free) {
        if (currentAmmoInMag > 0) {
            // One unit is spent per frame of held fire, so 300 units last 300 frames.
            --currentAmmoInMag;
            if (flame) flame->Play();
            SetFlashLight(true);
        } else {
            if (flame) flame->Stop();
            SetFlashLight(false);
        }
        // The loop is started only when silent; a restart on each frame would cut it off at its
        // beginning. It gets its clip through PlayRandomShot, so the sound can differ from burst
        // to burst.
        if (loop && !loop->isPlaying()) PlayRandomShot(loop, false);
    } else {
        if (flame) flame->Stop();
        if (loop) loop->Stop();
        // This branch runs on each frame without fire. SetFlashLight compares first, so the
        // repeated calls change nothing.
        SetFlashLight(false);
    }
}

void ArmControllerScript::MinigunFrame(bool fireHeld) {
    AudioSource* spin = AudioClips.minigunSpinAudioSource.Get();
    AudioSource* loop = AudioClips.loopShootAudioSource.Get();
    Animator* a = anim.Get();
    const float now = Time::time();
    if (fireHeld && !outOfAmmo && !isShooting && !isRunning && !isJumping) {
        // fireRate counts rounds per second for miniguns: 20 allows a shot every 0.05 s. Shots
        // also wait for the "Spin" state, which AnimationCheck reports through
        // enableMinigunShooting.
        if (now - lastFired > 1.0f / ShootSettings.fireRate && enableMinigunShooting) {
            if (spin && !spin->isPlaying()) {
                spin->clip = AudioClips.minigunSpinSound;
                spin->Play();
            }
            if (loop && !loop->isPlaying()) PlayRandomShot(loop, false);
            Shoot();
            lastFired = now;
            isHolding = true;
        }
        // Set even while no shot is due, since the barrels have to spin up before the first round
        // can leave.
        if (a) a->SetBool("Spin Up", true);
    } else {
        if (spin) spin->Stop();
        if (loop) loop->Stop();
        if (a) a->SetBool("Spin Up", false);
    }
}

// --- accuracy ---------------------------------------------------------------

float ArmControllerScript::GetAccuracy() const {
    const ArmShootSettings& s = ShootSettings;
    // Two seconds of continuous fire cost 0.2 accuracy. With accuracyNorm 0.8 and accuracyMin 0.5,
    // that gives 0.6 after 2 s and stops at 0.5 from 3 s on; aimed fire stops at 0.6, as its floor
    // is 0.1 higher.
    const float h = holdTime / kHoldPerAccuracy;
    if (MeleeSettings.isMeleeWeapon) return std::max(s.accuracyNorm - h, s.accuracyMin);
    const Animator* a = anim.Get();
    const bool aiming = a && a->GetBool("isAiming");
    const float base = aiming ? s.accuracyAimed : s.accuracyNorm;
    const float floor = s.accuracyMin + (aiming ? kAimedFloorBonus : 0.0f);
    return std::max(base - h, floor);
}

Vec3 ArmControllerScript::ReturnFireRayWithAccuracy(float accuracy, Vec3 direction) const {
    const float a = Clamp01(accuracy);
    // Full accuracy means no spread. At 0.75 with a maxAngle of 20, each of the two angles is
    // drawn between -5 and 5 degrees.
    const float spread = (1 - a) * ShootSettings.maxAngle;
    const float x = Random::Range(-spread, spread);
    const float y = Random::Range(-spread, spread);
    return RotateByAngles(direction, x, y);
}

Vec3 ArmControllerScript::RotateByAngles(Vec3 direction, float x, float y) {
    // Both axes stand at right angles to the direction, so each turn tilts it away from its line.
    // If the direction lies along Down or Right, that cross product vanishes and gives no usable
    // axis; that turn is then left out and the other still applies.
    const Vec3 yawAxis = Cross(direction, Vec3::Down());
    const Vec3 pitchAxis = Cross(direction, Vec3::Right());
    const Quat yaw = yawAxis.Length() > 1e-6f ? Quat::AngleAxis(x, yawAxis) : Quat::Identity();
    const Quat pitch = pitchAxis.Length() > 1e-6f ? Quat::AngleAxis(y, pitchAxis) : Quat::Identity();
    return (yaw * pitch) * direction;
}

// --- firing -----------------------------------------------------------------

void ArmControllerScript::AimTriggerOrFire() {
    Animator* a = anim.Get();
    // Without an animator the shot itself still goes on in the caller; only the animation is left
    // out.
    if (!a) return;
    if (a->GetBool("isAiming"))
        a->SetTrigger("Shoot");
    else
        a->Play("Fire");
}

void ArmControllerScript::PlayRandomShot(AudioSource* source, bool oneShot) {
    const auto& clips = AudioClips.shootSound;
    if (!source || clips.empty()) return;
    // The upper bound is left out of the range, so the size can be passed as it is. The empty list
    // was turned away above.
    const std::string& clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    if (oneShot) {
        // A one-shot can overlap the shot before it, which fast fire needs. The other branch sets
        // the source's clip, so the flamethrower and minigun can stop it when fire ends.
        source->PlayOneShot(clip);
    } else {
        source->clip = clip;
        source->Play();
    }
}

void ArmControllerScript::Shoot() {
    AimTriggerOrFire();
    --currentAmmoInMag;
    // Miniguns have their own shot loop in MinigunFrame, so no single shot is played for them.
    if (!ShootSettings.minigun) PlayRandomShot(AudioClips.mainAudioSource.Get(), true);
    if (!ReloadSettings.casingOnReload) CasingDelay();
    MuzzleFlash();
    const Transform* t = transform();
    // The ray starts at this object and follows its forward line, not the muzzle. The accuracy
    // comes from holdTime, which step 7 of ControlFrame updates after the shot.
    const Vec3 direction = ReturnFireRayWithAccuracy(GetAccuracy(), t->forward());
    RaycastHit hit;
    if (Physics::Raycast(t->position(), direction, hit, ShootSettings.bulletDistance, playerLayerMask))
        ApplyImpact(hit, direction, kBulletDamageForce);
}

void ArmControllerScript::ShotgunShoot() {
    AimTriggerOrFire();
    --currentAmmoInMag;  // one shell for every pellet
    PlayRandomShot(AudioClips.mainAudioSource.Get(), true);
    if (!ReloadSettings.casingOnReload) CasingDelay();
    MuzzleFlash();
    const Transform* t = transform();
    const Transform* muzzle = Spawnpoints.bulletSpawnPoint.Get();
    const Vec3 origin = muzzle ? muzzle->position() : t->position();
    const Quat rotation = t->rotation();
    RaycastHit hit;
    for (int i = 0; i < ShootSettings.pellets; ++i) {
        // Each pellet picks a point on a disc 15 units ahead, so spreadSize 1 keeps pellets within
        // about 3.8 degrees of the centre line. Drawing the radius evenly puts more of them near
        // the middle. Holding fire does not widen this cone.
        const float r = Random::Range(0.0f, ShootSettings.spreadSize);
        const float theta = Random::Range(0.0f, kTwoPi);
        const Vec3 direction = rotation * Vec3{r * std::cos(theta), r * std::sin(theta), kPelletDepth}.Normalized();
        // Each pellet is a hit of its own with the full currentDamage: eight pellets at 10 can
        // deal 80 to a body.
        if (Physics::Raycast(origin, direction, hit, ShootSettings.bulletDistance, playerLayerMask))
            ApplyImpact(hit, direction, kBulletDamageForce);
    }
}

void ArmControllerScript::MeleeHit() {
    const Transform* t = transform();
    // The swing is cast as a ball of hitRadius, so it also catches targets beside the centre line,
    // but only the first thing struck is hit.
    const Vec3 direction = ReturnFireRayWithAccuracy(GetAccuracy(), t->forward());
    RaycastHit hit;
    if (Physics::SphereCast(t->position(), MeleeSettings.hitRadius, direction, hit, MeleeSettings.hitDistance,
                            playerLayerMask))
        ApplyImpact(hit, direction, kMeleeDamageForce);
}

void ArmControllerScript::ApplyImpact(const RaycastHit& hit, Vec3 direction, float damageForceFactor) {
    GameObject* struck = hit.gameObject();
    // The surface tag is read from the body that owns the collider, so parts of one object react
    // alike. The struck collider itself is kept for the head test below.
    GameObject* target = hit.rigidbodyObject ? hit.rigidbodyObject : struck;
    if (!target) return;
    const std::string& tag = target->tag;
    const ArmImpactTags& tags = ImpactTags;
    const ArmEffectTemplates& fx = Templates;
    const Quat facing = EffectSpawner::FacingNormal(hit.normal);
    const float force = ShootSettings.bulletForce;

    // Targets with the enemy tag are not pushed directly; their force goes through the health or
    // the ragdoll further down.
    if (tag != tags.enemyImpactTag && hit.rigidbody) hit.rigidbody->AddForce(direction * force);

    // This raises the explosive's flag and shows a metal hit; the blast comes later from the
    // explosive itself.
    if (AreaBlast::SetOffExplosive(*target)) EffectSpawner::Spawn(fx.metalImpactTemplate, hit.point, facing);

    // Surfaces. Nailed planks only show splinters: the player never breaks them.
    if (tag == tags.metalImpactStaticTag)
        EffectSpawner::Spawn(fx.metalImpactStaticTemplate, hit.point, facing);
    else if (tag == tags.metalImpactTag)
        EffectSpawner::Spawn(fx.metalImpactTemplate, hit.point, facing);
    else if (tag == tags.woodImpactStaticTag)
        EffectSpawner::Spawn(fx.woodImpactStaticTemplate, hit.point, facing);
    else if (tag == tags.woodImpactTag || tag == "Plank")
        EffectSpawner::Spawn(fx.woodImpactTemplate, hit.point, facing);
    else if (tag == tags.concreteImpactStaticTag)
        EffectSpawner::Spawn(fx.concreteImpactStaticTemplate, hit.point, facing);
    else if (tag == tags.concreteImpactTag)
        EffectSpawner::Spawn(fx.concreteImpactTemplate, hit.point, facing);
    else if (tag == tags.dirtImpactStaticTag)
        EffectSpawner::Spawn(fx.dirtImpactStaticTemplate, hit.point, facing);
    else if (tag == tags.dirtImpactTag)
        EffectSpawner::Spawn(fx.dirtImpactTemplate, hit.point, facing);
    else if (tag == tags.enemyImpactStaticTag)
        EffectSpawner::Spawn(fx.enemyImpactTemplate, hit.point, facing);

    if (tag == tags.enemyImpactTag || tag == "EnemyHead") {
        EffectSpawner::Spawn(fx.enemyImpactTemplate, hit.point, facing);
        // The collider decides this, not the body: a head collider on an enemy body turns a
        // currentDamage of 40 into 120.
        const int multiplier = struck && struck->CompareTag("EnemyHead") ? kHeadShotMultiplier : 1;
        // The zombie's health sits on its root, above the collider that was hit.
        DamageManager* health = target->GetComponentInParent<DamageManager>();
        // Set even when nothing was found, so the field does not keep pointing at an earlier
        // target.
        damageManager = health;
        if (!health) return;
        if (health->currentHP > 0) {
            health->ApplyDamage(static_cast<float>(currentDamage * multiplier));
            // With bulletForce 100 a bullet leaves a force of 2000 and a melee hit 200, along the
            // shot.
            health->damageForce = direction * force * damageForceFactor;
            // Clears the mark an earlier AreaBlast left, so the last hit taken counts as a shot
            // and not a blast.
            health->damageExplosion = false;
        } else if (RagdollZombie* ragdoll = health->GetComponent<RagdollZombie>()) {
            ragdoll->RagdollForce(direction * force);
        }
    }
}

// --- rockets and grenades -------------------------------------------------------

void ArmControllerScript::SpawnProjectile() {
    const GameObject* original = ShootSettings.projectile.Get();
    // Without a projectile set nothing is launched, though the callers have already spent the
    // round.
    if (!original) return;
    const Transform* muzzle = Spawnpoints.bulletSpawnPoint.Get();
    const Vec3 position = muzzle ? muzzle->position() : transform()->position();
    const Quat rotation = muzzle ? muzzle->rotation() : transform()->rotation();
    GameObject* copy = Instantiate(*original, position, rotation);
    // The original may be kept inactive as a template, and its copy then has to be switched on.
    if (copy && !copy->activeSelf()) copy->SetActive(true);
}

Routine ArmControllerScript::ProjectileShoot() {
    AimTriggerOrFire();
    --currentAmmoInMag;
    PlayRandomShot(AudioClips.mainAudioSource.Get(), true);
    MuzzleFlash();
    SpawnProjectile();
    // The loaded rocket's models disappear as the real one flies off. They come back below only if
    // the pack still holds a round; after the last one the tube stays empty.
    SetActive(ShootSettings.currentProjectile, false);
    SetActive(ShootSettings.currentProjectileSecond, false);
    co_await WaitForSeconds{ShootSettings.reloadTime};
    // The pack is read after the wait, so ammunition picked up in the meantime counts.
    if (MeleeSettings.isMeleeWeapon || ShootSettings.grenade || currentAmmoInPack < 1) co_return;
    if (Animator* a = anim.Get()) a->Play("Reload");
    if (AudioSource* reload = AudioClips.reloadAudioSource.Get()) {
        reload->clip = AudioClips.reloadSound;
        reload->Play();
    }
    SetActive(ShootSettings.currentProjectile, true);
    SetActive(ShootSettings.currentProjectileSecond, true);
}

void ArmControllerScript::GrenadeLauncherShoot() {
    AimTriggerOrFire();
    --currentAmmoInMag;
    PlayRandomShot(AudioClips.mainAudioSource.Get(), true);
    // There is no wait and no hidden model here, unlike ProjectileShoot; reloading is left to step
    // 13 of ControlFrame.
    SpawnProjectile();
    MuzzleFlash();
}

Routine ArmControllerScript::GrenadeThrow() {
    PlayRandomShot(AudioClips.mainAudioSource.Get(), true);
    // The grenade is counted as spent at the start of the throw, but leaves the hand after
    // throwDelay. With 1 in hand and 3 in the pack, the hand holds 0 during the delay, then
    // RefillAmmo makes it 1 and 2.
    --currentAmmoInMag;
    co_await WaitForSeconds{ShootSettings.throwDelay};
    RefillAmmo();
    SpawnProjectile();
}

Routine ArmControllerScript::HideGrenadeTimer() {
    co_await WaitForSeconds{ShootSettings.hideGrenadeTimer};
    ShowGrenadeModels(false);
    co_await WaitForSeconds{ShootSettings.showGrenadeTimer};
    // Checked after both waits, when the count may have changed again: the hand stays empty after
    // the last grenade.
    if (currentAmmoInMag > 0) ShowGrenadeModels(true);
}

void ArmControllerScript::ShowGrenadeModels(bool show) {
    SetActive(ShootSettings.currentProjectile, show);
    SetActive(ShootSettings.currentProjectileSecond, show);
}

// --- reloads and effects ----------------------------------------------------------

void ArmControllerScript::Reload() {
    if (!MeleeSettings.isMeleeWeapon && !ShootSettings.grenade)
        if (Animator* a = anim.Get()) a->Play("Reload");
    if (AudioSource* reload = AudioClips.reloadAudioSource.Get()) {
        reload->clip = AudioClips.reloadSound;
        reload->Play();
    }
    // The magazine falls on each reload, full or empty, if its template and spawn point are set.
    DropMagazine();
    if (ReloadSettings.casingOnReload) {
        // Weapons that keep their cases until the reload drop them now; the firing methods skip
        // CasingDelay for them.
        CasingDelay();
    } else if (outOfAmmo && ReloadSettings.hasBulletInMag) {
        // The visible rounds are hidden only when the magazine ran dry, and BulletInMagTimer
        // brings them back as the new one goes in.
        for (const auto& bullet : ReloadSettings.bulletInMag) SetActive(bullet, false);
        StartCoroutine(BulletInMagTimer());
    }
}

Routine ArmControllerScript::BulletInMagTimer() {
    co_await WaitForSeconds{ReloadSettings.enableBulletTimer};
    for (const auto& bullet : ReloadSettings.bulletInMag) SetActive(bullet, true);
}

void ArmControllerScript::CasingDelay() {
    if (!Templates.casingTemplate) return;
    // Fast guns keep several shots' casings in the air; the oldest drops at once when full.
    if (casingCount_ == kPendingCasings) {
        DropCasings();
        // Moves the others one place forward, so the earliest time stays first and the freed place
        // is the last one.
        for (int i = 1; i < casingCount_; ++i)
            casingDue_[static_cast<size_t>(i - 1)] = casingDue_[static_cast<size_t>(i)];
        --casingCount_;
    }
    // New times go at the end. With an unchanged casingDelay the list is then in time order, which
    // TickTimedEffects relies on when it stops at the first one not yet due.
    casingDue_[static_cast<size_t>(casingCount_++)] = Time::timeAsDouble() + ReloadSettings.casingDelay;
}

void ArmControllerScript::DropCasings() {
    // Each call drops one casing at each spawn point, so a gun with two points drops two per shot.
    // Empty entries are passed over.
    for (const auto& point : Spawnpoints.casingSpawnPoints)
        if (const Transform* p = point.Get())
            EffectSpawner::Spawn(Templates.casingTemplate, p->position(), p->rotation());
}

void ArmControllerScript::DropMagazine() {
    const Transform* point = Spawnpoints.magazineSpawnPoint.Get();
    // This test must stay ahead of the dereference below.
    if (!Templates.magazineTemplate || !point) return;
    // A plain copy: its MagScript clatters and takes it away after its time.
    const GameObject* original = Templates.magazineTemplate.Get();
    GameObject* copy = Instantiate(*original, point->position(), point->rotation());
    if (copy && !copy->activeSelf()) copy->SetActive(true);
}

void ArmControllerScript::MuzzleFlash() {
    const ArmEffectComponents& c = Components;
    if (c.useMuzzleflash) {
        if (GameObject* side = c.sideMuzzle.Get()) {
            if (!c.muzzleflashSideSprites.empty())
                if (auto* mesh = side->GetComponent<MeshRenderer>())
                    mesh->material = c.muzzleflashSideSprites[static_cast<size_t>(
                        Random::Range(0, static_cast<int>(c.muzzleflashSideSprites.size())))];
            side->SetActive(true);
        }
        SetActive(c.topMuzzle, true);
        SetActive(c.frontMuzzle, true);
    }
    if (c.useLightFlash) SetFlashLight(true);
    // For a flamethrower these particles are the flame itself, which FlamethrowerFrame starts and
    // stops.
    if (c.playSmoke && !ShootSettings.flamethrower) PlayParticles(c.smokeParticles);
    if (c.playSparks) PlayParticles(c.sparkParticles);
    if (c.playTracers) PlayParticles(c.bulletTracerParticles);
    // There is one hide time for all flash parts, so a new shot before it simply extends the
    // flash.
    flashHideAt_ = Time::timeAsDouble() + kFlashSeconds;
}

void ArmControllerScript::TickTimedEffects() {
    const double now = Time::timeAsDouble();
    // A negative time means no flash is waiting. It is reset before hiding, so the parts are
    // switched off once per flash and not on every frame.
    if (flashHideAt_ >= 0 && now + kTimeSlack >= flashHideAt_) {
        flashHideAt_ = -1;
        const ArmEffectComponents& c = Components;
        if (c.useMuzzleflash) {
            SetActive(c.sideMuzzle, false);
            SetActive(c.topMuzzle, false);
            SetActive(c.frontMuzzle, false);
        }
        if (c.useLightFlash) SetFlashLight(false);
    }
    int due = 0;
    // A slow frame can make several casings due at once, and each still drops its own.
    while (due < casingCount_ && now + kTimeSlack >= casingDue_[static_cast<size_t>(due)]) {
        DropCasings();
        ++due;
    }
    if (due > 0) {
        // Closes the gap in one pass: with 2 of 5 dropped, entries 2 to 4 move to 0 to 2 and the
        // count becomes 3.
        for (int i = due; i < casingCount_; ++i)
            casingDue_[static_cast<size_t>(i - due)] = casingDue_[static_cast<size_t>(i)];
        casingCount_ -= due;
    }
}

void ArmControllerScript::SetFlashLight(bool on) {
    // Repeated calls with the same value stop at this comparison, and a weapon without a light is
    // passed over.
    if (Light* light = Components.lightFlash.Get(); light && light->IsEnabled() != on) light->SetEnabled(on);
}

EMBERLINE_REGISTER(ArmControllerScript, platform::Behaviour) {
    // The strings are separate from the members: renaming a member in the code does not change the
    // name it is registered under.
    t.Field("anim", &ArmControllerScript::anim)
        .Field("isReloading", &ArmControllerScript::isReloading)
        .Field("outOfAmmo", &ArmControllerScript::outOfAmmo)
        .Field("isShooting", &ArmControllerScript::isShooting)
        .Field("isAimShooting", &ArmControllerScript::isAimShooting)
        .Field("isHolding", &ArmControllerScript::isHolding)
        .Field("isDrawing", &ArmControllerScript::isDrawing)
        .Field("isRunning", &ArmControllerScript::isRunning)
        .Field("isJumping", &ArmControllerScript::isJumping)
        .Field("isAimNeed", &ArmControllerScript::isAimNeed)
        .Field("isMeleeAttacking", &ArmControllerScript::isMeleeAttacking)
        .Field("isGrenadeReloading", &ArmControllerScript::isGrenadeReloading)
        .Field("enableMinigunShooting", &ArmControllerScript::enableMinigunShooting)
        .Field("randomAttackAnim", &ArmControllerScript::randomAttackAnim)
        .Field("lastFired", &ArmControllerScript::lastFired)
        .Field("holdTime", &ArmControllerScript::holdTime)
        .Field("currentAmmoInMag", &ArmControllerScript::currentAmmoInMag)
        .Field("currentAmmoInPack", &ArmControllerScript::currentAmmoInPack)
        .Field("damage", &ArmControllerScript::damage)
        .Field("currentDamage", &ArmControllerScript::currentDamage)
        .Field("maxAmmoInMag", &ArmControllerScript::maxAmmoInMag)
        .Field("maxAmmoInPack", &ArmControllerScript::maxAmmoInPack)
        .Field("maxAmmoInPackStart", &ArmControllerScript::maxAmmoInPackStart)
        .Field("MeleeSettings", &ArmControllerScript::MeleeSettings)
        .Field("ShootSettings", &ArmControllerScript::ShootSettings)
        .Field("ReloadSettings", &ArmControllerScript::ReloadSettings)
        .Field("ImpactTags", &ArmControllerScript::ImpactTags)
        .Field("Components", &ArmControllerScript::Components)
        .Field("Templates", &ArmControllerScript::Templates)
        .Field("Spawnpoints", &ArmControllerScript::Spawnpoints)
        .Field("AudioClips", &ArmControllerScript::AudioClips)
        .Field("currentMeshes", &ArmControllerScript::currentMeshes)
        .Field("defaultMaterial", &ArmControllerScript::defaultMaterial)
        .Field("noSwitch", &ArmControllerScript::noSwitch)
        .Field("playerInput", &ArmControllerScript::playerInput)
        .Field("playerController", &ArmControllerScript::playerController)
        .Field("damageManager", &ArmControllerScript::damageManager)
        .Field("itemData", &ArmControllerScript::itemData)
        .Method("ReloadFinish", &ArmControllerScript::ReloadFinish)
        .Method("DropMagazine", &ArmControllerScript::DropMagazine)
        .Method("MeleeHit", &ArmControllerScript::MeleeHit)
        .Method("AddMag", &ArmControllerScript::AddMag)
        .Method("UpdateDamage", &ArmControllerScript::UpdateDamage)
        // A material record, or null for the weapon's own.
        .Method(
            "UpdateMaterial", 1,
            [](ArmControllerScript& self, const Json& args, const RefCodec& refs, Json& result, std::string& error) {
                if (args[0].is_null()) {
                    self.UpdateMaterial(nullptr);
                } else {
                    Material m = self.defaultMaterial;
                    // Decoding fills a local copy first, so a bad record returns an error before
                    // any mesh has changed.
                    if (!JsonCodec<Material>::Decode(args[0], m, refs, error)) return false;
                    // The pointer is valid only during this call, which is enough because
                    // UpdateMaterial copies the material into each mesh.
                    self.UpdateMaterial(&m);
                }
                result = nullptr;
                return true;
            })
        .Method("InitAmmo", &ArmControllerScript::InitAmmo)
        .Method("RefillAmmo", &ArmControllerScript::RefillAmmo)
        .Method("GetAccuracy", &ArmControllerScript::GetAccuracy);
}

}  // namespace game
