// Barrels, grenades and rockets on the real prefabs: chain reactions, what a
// blast takes from the player, fuses and rockets that hit nothing or a zombie.
#include <vector>

#include "WeaponWorld.h"
#include "combat/ExplosiveBarrelScript.h"
#include "combat/GrenadeScript.h"
#include "combat/ProjectileScript.h"
#include "platform/core/Find.h"
#include "platform/core/Instantiate.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

// These tests place real barrel, grenade and rocket prefabs in the weapon world, set them off and
// step frames until they burst. The effect pools are created in SetUp, after the base world and
// before any explosive, since blasts draw their fireballs from them. Destroyed explosives are
// noticed through Ref handles, which turn false once the object is gone. The damage is then read
// from the health of the player or of a zombie.
class ExplosivesTest : public WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        Prefabs::Instantiate("explosive_pools", {0, -50, 0}, Quat::Identity());
    }
    game::ExplosiveBarrelScript* Barrel(Vec3 at) {
        GameObject* b = Prefabs::Instantiate("explosive_barrel", at, Quat::Identity());
        return b ? b->GetComponent<game::ExplosiveBarrelScript>() : nullptr;
    }
    // A live copy of a weapon's projectile template, as the weapon would fire it.
    GameObject* Fire(const std::string& weaponPrefab, Vec3 at, Quat rotation) {
        // The weapon is created only for its projectile template. The copy is switched on by hand
        // because the weapon's own firing code does not run here.
        GameObject* weapon = Weapon(weaponPrefab);
        auto* arm = weapon->GetComponent<game::ArmControllerScript>();
        GameObject* copy = Instantiate(*arm->ShootSettings.projectile.Get(), at, rotation);
        copy->SetActive(true);
        return copy;
    }
};

TEST_F(ExplosivesTest, OneBarrelSetsOffTheWholeRowEachAFractionOfASecondAfterTheLast) {
    PlacePlayer({0, 0, -200});
    std::vector<Ref<GameObject>> row;
    // At 10 m apart, each barrel is set off by its neighbour's blast, so the delays can be
    // measured one by one. Only the first is told to explode.
    for (int i = 0; i < 6; ++i) row.push_back(Barrel({static_cast<float>(i) * 10, 0.6f, 40})->gameObject());
    Frames(5, kDt);
    row[0]->GetComponent<game::ExplosiveBarrelScript>()->explode = true;
    const float start = Time::time();
    // -1 marks a barrel still standing; the time is stored once, on the first frame its handle is
    // empty.
    std::vector<float> goneAt(row.size(), -1);
    for (int f = 0; f < 300; ++f) {
        Frames(1, kDt);
        for (size_t i = 0; i < row.size(); ++i)
            if (goneAt[i] < 0 && !row[i]) goneAt[i] = Time::time();
    }
    // The first barrel is timed from the moment it was set off, so its own fuse is checked too. At
    // the longest fuses the row takes 6 × 0.25 = 1.5 s plus 12 frames.
    float previous = start;
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(goneAt[i], 0) << "every barrel of the row goes off";
        // The fuse (0.05-0.25 s) runs from the blast that reached it; frames add up to one frame.
        EXPECT_GE(goneAt[i] - previous, 0.05f - 1e-3f);
        EXPECT_LE(goneAt[i] - previous, 0.25f + 2 * kDt);
        previous = goneAt[i];
    }
    EXPECT_FLOAT_EQ(playerHealth->currentHP, 100) << "the player stood far away";
}

TEST_F(ExplosivesTest, EveryBarrelBlastShowsItsFireballWhereTheBarrelStood) {
    PlacePlayer({0, 0, -200});
    // Two blasts: the first takes a fresh copy from the pool, the second one used before.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The second barrel stands 30 m from the first, so a fireball left at the old place cannot
        // pass the 3 m check.
        const Vec3 at{static_cast<float>(round) * 30, 0.6f, 40};
        Ref<GameObject> barrel = Barrel(at)->gameObject();
        Frames(2, kDt);
        barrel->GetComponent<game::ExplosiveBarrelScript>()->explode = true;
        // The loop ends as soon as the barrel is gone, so the search below looks at a fresh fire;
        // one more frame gives the particles time to appear.
        for (int f = 0; f < 30 && barrel; ++f) Frames(1, kDt);
        ASSERT_FALSE(barrel) << "the barrel went off";
        Frames(1, kDt);
        ParticleSystem* fireball = nullptr;
        for (ParticleSystem* p : FindObjectsOfType<ParticleSystem>())
            if (p->gameObject()->activeInHierarchy() && p->particleCount() > 0 && Distance(p->bounds().center, at) < 3)
                fireball = p;
        ASSERT_NE(fireball, nullptr) << "a burst of fire at the barrel";
        Frames(150, kDt);  // the effect goes back to its pool
    }
}

TEST_F(ExplosivesTest, BlastsTakeTheirShareFromThePlayer) {
    // A barrel takes a quarter of its damage from the player, 25 of 100, while a grenade takes a
    // flat 10.
    struct Case {
        const char* what;
        float expectedLoss;
    } cases[] = {{"barrel", 25}, {"hand grenade", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playerHealth->currentHP = 100;
        PlacePlayer({0, 0, 0});
        // The player was moved directly, so physics must be told before the blast looks for him.
        Physics::SyncTransforms();
        if (std::string(c.what) == "barrel") {
            Barrel({3, 0.6f, 0})->explode = true;
            // Half a second is longer than the longest barrel fuse of 0.25 s.
            Seconds(0.5f);
        } else {
            GameObject* grenade = Fire("weapon_handgrenade", {3, 0.3f, 0}, Quat::Euler(90, 0, 0));
            const float fuse = grenade->GetComponent<game::GrenadeScript>()->grenadeTimer;
            // The two waits bracket the fuse: health is read 0.2 s before it ends and again 0.2 s
            // after.
            Seconds(fuse - 0.2f);
            EXPECT_FLOAT_EQ(playerHealth->currentHP, 100) << "nothing before the fuse runs out";
            Seconds(0.4f);
        }
        EXPECT_FLOAT_EQ(100 - playerHealth->currentHP, c.expectedLoss);
    }
}

TEST_F(ExplosivesTest, RocketThatHitsNothingIsRemovedAfterThirtySeconds) {
    PlacePlayer({0, 0, -300});
    Ref<GameObject> rocket = Fire("weapon_rocketlauncher", {0, 20, 0}, Quat::Euler(-90, 0, 0));  // straight up
    // The two waits bracket the limit, at 29.5 s and 30.5 s.
    Seconds(29.5f);
    EXPECT_TRUE(rocket) << "still flying";
    Seconds(1.0f);
    EXPECT_FALSE(rocket);
    EXPECT_FLOAT_EQ(playerHealth->currentHP, 100) << "it never exploded";
}

TEST_F(ExplosivesTest, RocketHittingAZombieHurtsItThroughTheBlastOnly) {
    PlacePlayer({0, 0, -2});  // near enough that the zombie stays in play
    game::DamageManager* zombie = Zombie("zombie_walker", {0, 0, 10}, 180);
    ASSERT_NE(zombie, nullptr);
    // With 1000 health the zombie survives, so the whole loss can be read. A direct hit counted on
    // top of the blast would make it larger than the rocket's damage.
    zombie->currentHP = 1000;
    GameObject* rocket = Fire("weapon_rocketlauncher", {0, 1.0f, 4}, Quat::Identity());
    // The damage is read now because the rocket is destroyed when it bursts.
    const int damage = rocket->GetComponent<game::ProjectileScript>()->damage;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(1000 - zombie->currentHP, static_cast<float>(damage));
    EXPECT_TRUE(zombie->damageExplosion);
}

}  // namespace

TEST_F(ExplosivesTest, RocketFliesThroughABarrierEveryLayerIgnoresAndBurstsOnTheWallBehind) {
    PlacePlayer({0, 0, -300});
    // Layer 16 is set to ignore all 32 layers, its own included, so the barrier has a collider
    // that nothing should collide with.
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(16, layer);
    GameObject* barrier = GameObject::Create("Barrier_Window");
    barrier->layer = 16;
    barrier->tag = "Door";
    barrier->transform()->SetPosition({0, 1, 8});
    barrier->AddComponent<BoxCollider>()->size = {3, 3, 0.2f};
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 1, 20});
    wall->AddComponent<BoxCollider>()->size = {6, 6, 0.5f};
    Physics::SyncTransforms();
    Ref<GameObject> rocket = Fire("weapon_rocketlauncher", {0, 1.0f, 2}, Quat::Identity());
    float lastZ = 0;
    for (int f = 0; f < 120 && rocket; ++f) {
        // The position is taken before each frame, since it cannot be read once the rocket is
        // gone. It may therefore trail the burst by one frame's flight.
        lastZ = rocket->transform()->position().z;
        Frames(1, kDt);
    }
    EXPECT_FALSE(rocket) << "it burst";
    // The limit of 12 lies between the barrier at 8 and the wall's front face at 20 - 0.25 =
    // 19.75, which leaves room for that lag.
    EXPECT_GT(lastZ, 12) << "not on the barrier at z = 8";
}
