// The weapons in the player's hands, on the real prefabs: fire rates, the
// impact table on real zombies, continuous-fire accuracy and magazines.
#include <cmath>
#include <vector>

#include "WeaponWorld.h"
#include "combat/FlamethrowerScript.h"
#include "core/GameStore.h"
#include "platform/anim/Animator.h"
#include "platform/core/LateBound.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;
using game::ArmControllerScript;

namespace {

// Fires the prefab guns in a built scene and checks what follows: shot times, damage, accuracy,
// ammunition, impact effects and explosives. A test usually takes an inactive prefab from Weapon,
// points it with Aim and loads rounds, then either calls Shoot directly or holds the touch fire
// input while frames run. For direct shots the physics is synced after Aim and before Shoot, so
// that the shot meets the colliders where they now stand. HoldFire infers shots from drops of the
// magazine count, frame by frame, which is why long bursts first get a BigMagazine.
class WeaponTest : public WeaponWorld {
protected:
    // Holds fire for `seconds` and returns the game times of the shots fired.
    std::vector<float> HoldFire(ArmControllerScript* arm, float seconds) {
        // A shot's time is that of the frame in which the count fell, so a drop of two in one
        // frame gives two equal times. A reload raises the count; the difference is then negative
        // and adds nothing.
        std::vector<float> shots;
        input->SetFire(InputSource::Console, true);
        int before = arm->currentAmmoInMag;
        // kDt is stored a hair above 1/60, so 1 s divided by it falls just short of 60; the added
        // half makes the cast give 60 frames and not 59.
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frames(1, kDt);
            for (int n = before - arm->currentAmmoInMag; n > 0; --n) shots.push_back(Time::time());
            before = arm->currentAmmoInMag;
        }
        // Released here so that the held button does not fire on in the frames a test runs
        // afterwards.
        input->SetFire(InputSource::Console, false);
        return shots;
    }
    static void BigMagazine(ArmControllerScript* arm, int rounds = 1000) {
        arm->maxAmmoInMag = rounds;
        arm->currentAmmoInMag = rounds;
    }
};

TEST_F(WeaponTest, FireRateLimitsShotsPerKind) {
    struct Case {
        const char* prefab;
        float fireRate;
        // The bounds leave room for whole frames. A gap of 0.1 s is 6 frames, so the pistol fires
        // at most 10 times and once more at the edge; if the gap rounds up to 7 frames, 60 / 7
        // still gives 8. The minigun may lose 15 of its 60 frames to spinning up.
        int minShots, maxShots;  // in one second held
        // The 1e-4 allows for float error in the difference of two game times; two shots in one
        // frame would give 0 and fail.
        float minGap;            // between two shots
    } cases[] = {
        // A single-shot gun at 600 rounds a minute: at most one shot every 0.1 s.
        {"weapon_pistol", 600, 8, 11, 0.1f - 1e-4f},
        // The minigun's rate is per second: with 600 it fires on every frame once spinning.
        {"weapon_minigun", 600, 45, 61, kDt - 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        GameObject* weapon = Weapon(c.prefab);
        ArmControllerScript* arm = Aim(weapon, {0, 50, 0}, Vec3::Up());
        arm->ShootSettings.fireRate = c.fireRate;
        // The shot animation never holds these guns back longer than their rate.
        weapon->GetComponent<Animator>()->speed = 10;
        // At most 61 shots are expected, so 1000 rounds rule out a reload inside the measured
        // second.
        BigMagazine(arm);
        Frames(30, kDt);  // drawn
        const std::vector<float> shots = HoldFire(arm, 1.0f);
        EXPECT_GE(static_cast<int>(shots.size()), c.minShots);
        EXPECT_LE(static_cast<int>(shots.size()), c.maxShots);
        for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], c.minGap) << "shot " << i;
        // Both guns share one fire input, so this one is switched off before the next case holds
        // it again.
        weapon->SetActive(false);
    }
}

TEST_F(WeaponTest, ImpactTableDamagesBodiesAndHeadsAndOnlyPushesCorpses) {
    struct Case {
        const char* what;
        bool head;  // aimed from above at the head, else level at the belly
        float expected;
    } cases[] = {
        {"body shot", false, 35},
        {"head shot", true, 105},
    };
    GameObject* weapon = Weapon("weapon_pistol");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::DamageManager* zombie = Zombie("zombie_walker", {0, 0, 10}, 180);
        ASSERT_NE(zombie, nullptr);
        // High enough that neither 35 nor 105 kills, so the damage can be read off the remaining
        // health.
        zombie->currentHP = 1000;
        // The body capsule stops at the shoulders here, so the head is the first thing above it.
        auto* capsule = Ragdoll(zombie)->capsuleCollider.Get();
        capsule->height = 1.4f;
        capsule->center = {0, 0.7f, 0};
        // Switched off and on after the resize, ahead of the sync and the shot, so that the shot
        // meets the shorter capsule: centre 0.7 and height 1.4 span 0 to 1.4 m.
        capsule->SetEnabled(false);
        capsule->SetEnabled(true);
        const Vec3 target = c.head ? zombie->gameObject()->FindChild("Head")->transform()->TransformPoint({0, 0.13f, 0})
                                   : zombie->transform()->position() + Vec3{0, 1.0f, 0};
        const Vec3 from = c.head ? target + Vec3{0, 4, 0} : Vec3{0, 1.6f, 0};
        ArmControllerScript* arm = Aim(weapon, from, target - from);
        // The head case expects 105, three times this 35, so the factor has to come from the part
        // that was hit.
        arm->damage = arm->currentDamage = 35;
        arm->currentAmmoInMag = 5;
        Physics::SyncTransforms();
        arm->Shoot();
        EXPECT_FLOAT_EQ(1000 - zombie->currentHP, c.expected);
        EXPECT_EQ(arm->damageManager.Get(), zombie);
        // The next zombie stands on the same spot, so this one has to be gone before it arrives.
        Destroy(zombie->gameObject());
        Frames(1, kDt);
    }

    // A corpse is pushed, never hurt again.
    game::DamageManager* zombie = Zombie("zombie_walker", {0, 0, 10}, 180);
    zombie->ApplyDamage(100000);
    Frames(3, kDt);
    ASSERT_TRUE(Ragdoll(zombie)->isRagdolled);
    // Read after death, so the check does not depend on where the killing damage left the value.
    const float hp = zombie->currentHP;
    Rigidbody* spine = Ragdoll(zombie)->spineRB.Get();
    ASSERT_NE(spine, nullptr);
    const Vec3 at = spine->worldCenterOfMass();
    // Start and target share the height at.y, so the shot runs level and its push shows along +Z.
    ArmControllerScript* arm = Aim(weapon, {0, at.y, 0}, at - Vec3{0, at.y, 0});
    arm->currentAmmoInMag = 5;
    Physics::SyncTransforms();
    // The ragdoll may already be moving as it falls, so the push is measured as a change of
    // velocity.
    const Vec3 before = spine->velocity();
    arm->Shoot();
    Frames(2, kDt);
    EXPECT_FLOAT_EQ(zombie->currentHP, hp);
    EXPECT_GT(spine->velocity().z - before.z, 0.5f) << "the corpse is pushed away from the gun";
}

TEST_F(WeaponTest, ContinuousFireLowersAccuracyDownToTheFloor) {
    // From 0.95 to 0.65 in 3 s is a loss of 0.1 a second. At that rate 0.6 is reached after 3.5 s,
    // so the 5 s case, which would otherwise stand at 0.45, tests the floor. With 0 s no frame
    // runs and the starting value is read.
    struct Case {
        float seconds;
        float expected;
    } cases[] = {{0, 0.95f}, {3, 0.65f}, {5, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // A new rifle per case, so that accuracy lost in an earlier burst does not carry over.
        GameObject* weapon = Weapon("weapon_rifle");
        ArmControllerScript* arm = Aim(weapon, {0, 50, 0}, Vec3::Up());
        BigMagazine(arm);
        weapon->GetComponent<Animator>()->speed = 10;
        Frames(30, kDt);
        input->SetFire(InputSource::Console, true);
        Seconds(c.seconds);
        EXPECT_NEAR(arm->GetAccuracy(), c.expected, 0.02f);
        input->SetFire(InputSource::Console, false);
        Destroy(weapon);
        Frames(1, kDt);
    }
}

TEST_F(WeaponTest, BuyingMagazinesFillsTheReserveUpToCapacity) {
    // The expected counts follow from one sum: magazine plus reserve plus 12 per bought magazine,
    // capped at 120, with the gun filled first. For 5 + 100 and 3 bought that is 141, capped to
    // 120, so 12 in the gun and 108 in reserve.
    struct Case {
        int mag, pack, bought;
        int expectMag, expectPack;
    } cases[] = {
        {12, 108, 1, 12, 108},  // at capacity (12 × 10): nothing changes
        {12, 24, 2, 12, 48},
        {5, 100, 3, 12, 108},  // capped: the reserve stops at capacity less one magazine
        {0, 0, 1, 12, 0},      // the bought magazine goes straight into the gun
    };
    GameObject* weapon = Weapon("weapon_pistol");
    auto* arm = weapon->GetComponent<ArmControllerScript>();
    arm->InitAmmo();
    ASSERT_EQ(arm->maxAmmoInPack, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mag << "+" << c.pack << " buying " << c.bought);
        arm->currentAmmoInMag = c.mag;
        arm->currentAmmoInPack = c.pack;
        arm->AddMag(c.bought);
        EXPECT_EQ(arm->currentAmmoInMag, c.expectMag);
        EXPECT_EQ(arm->currentAmmoInPack, c.expectPack);
        // AddMag also has to write both counts to the store, not just to the component.
        EXPECT_EQ(game::GameStore::PlainInt("CurrentAmmoInMag2"), c.expectMag);
        EXPECT_EQ(game::GameStore::PlainInt("CurrentAmmoInPack2"), c.expectPack);
    }
}

TEST_F(WeaponTest, EmptyMagazineReloadsFromTheReserveWhenTheAnimationSaysSo) {
    GameObject* weapon = Weapon("weapon_pistol");
    ArmControllerScript* arm = Aim(weapon, {0, 50, 0}, Vec3::Up());
    arm->InitAmmo();
    // Set after InitAmmo, so that these are the counts in force when the shooting starts.
    arm->currentAmmoInMag = 1;
    arm->currentAmmoInPack = 20;
    Frames(30, kDt);
    // Twelve frames are enough for the single round, and the button is up again before the reload
    // ends, so nothing is fired from the new magazine.
    HoldFire(arm, 0.2f);
    EXPECT_EQ(arm->currentAmmoInMag, 0);
    Frames(2, kDt);
    EXPECT_TRUE(arm->isReloading);
    EXPECT_EQ(arm->currentAmmoInPack, 20) << "counts change only at the end of the reload";
    Seconds(2);
    EXPECT_FALSE(arm->isReloading);
    EXPECT_EQ(arm->currentAmmoInMag, 12);
    EXPECT_EQ(arm->currentAmmoInPack, 8);  // 21 less the shot
    EXPECT_EQ(game::GameStore::PlainInt("CurrentAmmoInMag2"), 12);
}

}  // namespace

namespace {

// What a bullet leaves where it lands, by the tag of what it hit.
TEST_F(WeaponTest, ImpactEffectFollowsTheSurfaceAndSetsOffExplosives) {
    struct Case {
        const char* tag;
        const char* effect;  // the template copied at the hit
    } cases[] = {
        {"Metal (Static)", "ImpactMetalStatic"},
        {"Metal", "ImpactMetal"},
        {"Wood (Static)", "ImpactWoodStatic"},
        {"Wood", "ImpactWood"},
        {"Plank", "ImpactWood"},
        {"Concrete (Static)", "ImpactConcreteStatic"},
        {"Concrete", "ImpactConcrete"},
        {"Dirt (Static)", "ImpactDirtStatic"},
        {"Dirt", "ImpactDirt"},
        {"Enemy (Static)", "ImpactBlood"},
    };
    GameObject* weapon = Weapon("weapon_pistol");
    // Counts active objects without a parent, so an inactive template, or one kept under another
    // object, is not taken for an effect.
    auto countNamed = [](const char* name) {
        int n = 0;
        for (GameObject* o : ActiveScene().Objects())
            if (o->name == name && o->activeInHierarchy() && !o->transform()->parent()) ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* wall = GameObject::Create("Wall");
        wall->tag = c.tag;
        wall->transform()->SetPosition({0, 1.5f, 5});
        wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
        Physics::SyncTransforms();
        ArmControllerScript* arm = Aim(weapon, {0, 1.5f, 0}, Vec3::Forward());
        arm->currentAmmoInMag = 5;
        // Compared before and after the shot because an effect of an earlier case may still be
        // there: Wood and Plank both leave ImpactWood.
        const int before = countNamed(c.effect);
        arm->Shoot();
        EXPECT_EQ(countNamed(c.effect), before + 1);
        // The walls share one place, so an old one would take the next case's bullet.
        Destroy(wall);
        Frames(1, kDt);
    }
}

TEST_F(WeaponTest, BulletsSetOffBarrelsAndLightGasTanks) {
    Prefabs::Instantiate("explosive_pools", {0, -50, 0}, Quat::Identity());
    GameObject* barrel = Prefabs::Instantiate("explosive_barrel", {0, 0.6f, 6}, Quat::Identity());
    GameObject* tank = Prefabs::Instantiate("gas_tank", {0, 0.5f, -6}, Quat::Identity());
    Frames(2, kDt);
    GameObject* weapon = Weapon("weapon_pistol");
    // The two stand 6 m away on opposite sides, so the gun turns round between the shots and
    // neither target covers the other.
    for (GameObject* target : {barrel, tank}) {
        const Vec3 at = target->transform()->position();
        ArmControllerScript* arm = Aim(weapon, {0, at.y, 0}, at - Vec3{0, at.y, 0});
        arm->currentAmmoInMag = 5;
        Physics::SyncTransforms();
        arm->Shoot();
    }
    // No frame runs between the shots and these checks, so the hit itself has to set the flags.
    EXPECT_TRUE(LateBound::Of(barrel->GetComponent("ExplosiveBarrelScript")).ReadBool("explode"));
    EXPECT_TRUE(LateBound::Of(tank->GetComponent("GasTankScript")).ReadBool("isHit"));
}

TEST_F(WeaponTest, MeleeSwingAndFlameHurtLivingZombies) {
    game::DamageManager* zombie = Zombie("zombie_walker", {0, 0, 1.6f}, 180);
    ASSERT_NE(zombie, nullptr);
    zombie->currentHP = 1000;
    GameObject* machete = Weapon("weapon_machete");
    ArmControllerScript* arm = Aim(machete, {0, 1.2f, 0}, Vec3::Forward());
    arm->currentDamage = 50;
    Physics::SyncTransforms();
    arm->MeleeHit();  // the swing's animation event
    EXPECT_FLOAT_EQ(1000 - zombie->currentHP, 50);

    // The flamethrower's flame on the same zombie: damage, no push, a burnt body.
    GameObject* flamer = Weapon("weapon_flamethrower");
    // Weapon hands the prefab over inactive and it stays so here, hence the search that includes
    // inactive children.
    auto* flame = flamer->GetComponentInChildren<game::FlamethrowerScript>(true);
    ASSERT_NE(flame, nullptr);
    flame->OnParticleCollision(*zombie->gameObject());
    EXPECT_FLOAT_EQ(1000 - zombie->currentHP, 50.0f + static_cast<float>(flame->damage));
    EXPECT_TRUE(zombie->isBurnt);
    EXPECT_FALSE(zombie->damageExplosion);
}

}  // namespace
