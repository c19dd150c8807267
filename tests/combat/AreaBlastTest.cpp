// The blast every explosive shares: who gets what inside the radius.
#include <gtest/gtest.h>

#include "ZombieWorld.h"
#include "combat/AreaBlast.h"

using namespace platform;
using game::AreaBlast;
using game::DamageManager;

class AreaBlastTest : public ZombieWorld {
protected:
    Rigidbody* LooseCrate(Vec3 at) {
        GameObject* crate = GameObject::Create("Crate");
        crate->transform()->SetPosition(at);
        crate->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        auto* body = crate->AddComponent<Rigidbody>();
        body->mass = 5;
        return body;
    }
    static Vec3 Spine(DamageManager* z) { return z->gameObject()->FindChild("Spine_jnt")->transform()->position(); }
};

// A barrel at the centre: the player in range loses a quarter of the blast's
// damage, a living zombie takes it whole and remembers the blast, a corpse is
// thrown but not hurt again, a crate flies off and a zombie outside is spared.
TEST_F(AreaBlastTest, ABarrelBlastReachesEverythingInItsRadius) {
    PlacePlayer({0, 0, -4});
    gm->zombiesCount = {5, 0, 0};
    DamageManager* living = Zombie("zombie_shambler", {3, 0, 0});
    DamageManager* corpse = Zombie("zombie_walker", {-3, 0, 0});
    DamageManager* outside = Zombie("zombie_walker", {0, 0, 20});
    for (DamageManager* z : {living, corpse, outside}) AI(z)->findRadius = 0;
    corpse->ApplyDamage(1000);
    Frames(30, kDt);
    ASSERT_TRUE(corpse->isDead);
    Rigidbody* crate = LooseCrate({0, 0.25f, 3});
    Frames(5, kDt);
    const Vec3 corpseBefore = Spine(corpse);
    const Vec3 centre{0, 0.5f, 0};

    AreaBlast::Barrel(centre, 12.5f, 4000, 100).Apply();
    EXPECT_FLOAT_EQ(playerHealth->currentHP, 75);
    EXPECT_FLOAT_EQ(living->currentHP, living->maxHP - 100);
    EXPECT_TRUE(living->damageExplosion);
    EXPECT_FLOAT_EQ(living->explosionForce, 4000);
    EXPECT_EQ(living->explosionPosition, centre);
    EXPECT_FLOAT_EQ(living->explosionRadius, 12.5f);
    EXPECT_TRUE(AI(living)->isHumanTarget) << "a hit zombie hunts";
    EXPECT_FLOAT_EQ(outside->currentHP, outside->maxHP);
    EXPECT_FLOAT_EQ(corpse->currentHP, 0);
    Frames(20, kDt);
    EXPECT_GT(Distance(Spine(corpse), centre), Distance(corpseBefore, centre) + 0.5f) << "the corpse is thrown";
    EXPECT_GT(crate->transform()->position().z, 3.5f) << "the crate is blown away from the centre";
    EXPECT_EQ(gm->zombiesCount[0], 4) << "only the first death counted";
}

// Grenades and rockets take 10 from the player and lift what they throw;
// barrels and gas tanks take a quarter of their damage and only push.
TEST_F(AreaBlastTest, GrenadesHurtThePlayerByTenAndLiftWhatTheyThrow) {
    PlacePlayer({0, 0, -4});
    // The same blast from a grenade (next to the player) and from a barrel
    // (30 m away, out of his reach), each with a light crate 2 m off.
    const AreaBlast blasts[] = {AreaBlast::Grenade({0, 0.3f, 0}, 25, 350, 100),
                                AreaBlast::Barrel({0, 0.3f, 30}, 25, 350, 100)};
    float peak[2] = {};
    for (int i = 0; i < 2; ++i) {
        Rigidbody* crate = LooseCrate(blasts[i].centre + Vec3{2, -0.05f, 0});
        crate->mass = 1;
        Frames(5, kDt);
        blasts[i].Apply();
        if (i == 0) {
            EXPECT_FLOAT_EQ(playerHealth->currentHP, 90);
        }
        for (int f = 0; f < 40; ++f) {
            Frames(1, kDt);
            peak[i] = std::max(peak[i], crate->transform()->position().y);
        }
    }
    EXPECT_GT(peak[0], peak[1] + 0.3f) << "the grenade lifts, the barrel pushes";
    EXPECT_GT(peak[0], 0.6f);
}
