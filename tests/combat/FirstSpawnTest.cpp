// A zombie that comes out of its pool for the first time is restarted by the
// spawner at once, and its own first start comes a frame later: what happens
// to it in between (a hit, a kill) must stand, and the kill pays what was
// worked out at the restart.
#include <gtest/gtest.h>

#include "ZombieWorld.h"

using namespace platform;
using game::DamageManager;

class FirstSpawnTest : public ZombieWorld {
protected:
    // Brought into play the way EnemySpawner::Spawn does it.
    DamageManager* Spawned(const std::string& slot, Vec3 at) {
        GameObject* z = PooledZombie("zombie_walker", slot);
        z->transform()->SetPosition(at);
        z->SetActive(true);
        auto* health = z->GetComponent<DamageManager>();
        health->RestartZombie();
        return health;
    }
};

TEST_F(FirstSpawnTest, AHitOrAKillBeforeTheFirstFrameStands) {
    PlacePlayer({0, 0, 0});
    gm->zombiesCount = {10, 0, 0};
    struct Case {
        const char* slot;
        float damage;
    };
    const Case cases[] = {{"Slot_01", 30}, {"Slot_02", 1e6f}};
    float x = -2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        DamageManager* z = Spawned(c.slot, {x += 2, 0, 12});
        const float full = z->currentHP;
        const int pays = z->currentMoney;
        const int money = gm->playerMoney;
        const int kills = gm->killCount;
        ASSERT_GT(full, 30);
        z->ApplyDamage(c.damage);
        Frames(1, kDt);
        const bool killed = c.damage >= full;
        EXPECT_FLOAT_EQ(z->currentHP, killed ? 0 : full - c.damage);
        EXPECT_EQ(z->isDead, killed);
        EXPECT_EQ(z->currentMoney, pays) << "the pay is not rolled again";
        EXPECT_EQ(gm->playerMoney, money + (killed ? pays : 0));
        EXPECT_EQ(gm->killCount, kills + (killed ? 1 : 0));
    }
}
