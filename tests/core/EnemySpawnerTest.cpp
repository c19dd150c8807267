// Spawner boxes with pools of real zombies: quotas, caps, where zombies
// appear, the wave-3 rule, and a whole wave from countdown to the last kill.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "combat/ZombieWorld.h"
#include "core/EnemySpawner.h"

using namespace platform;
using game::DamageManager;
using game::EnemySpawner;

class EnemySpawnerTest : public ZombieWorld {
protected:
    void SetUp() override {
        ZombieWorld::SetUp();
        PlacePlayer({0, 0, 0});
    }

    // A spawn box of `kind` at `at` (scale x and z size it) with a pool of fresh zombies.
    EnemySpawner* Spawner(int kind, Vec3 at, Vec3 scale, const std::vector<GameObject*>& pool, float timeSpawn = 0.5f) {
        GameObject* box = GameObject::Create("SpawnBox");
        box->tag = "EnemySpawner";
        box->transform()->SetPosition(at);
        box->transform()->SetLocalScale(scale);
        box->SetActive(false);
        box->AddComponent<BoxCollider>()->isTrigger = true;
        auto* s = box->AddComponent<EnemySpawner>();
        s->spawnLevel = kind;
        s->timeSpawn = timeSpawn;
        for (GameObject* z : pool) s->enemyObjects.emplace_back(z);
        box->SetActive(true);
        return s;
    }
    std::vector<GameObject*> Pool(const std::string& prefab, int n) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) out.push_back(PooledZombie(prefab, "Slot_" + std::to_string(i)));
        return out;
    }
    static int Active(const std::vector<GameObject*>& pool) {
        int n = 0;
        for (GameObject* z : pool) n += z->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(EnemySpawnerTest, ZombiesComeOnlyWhileTheirKindsQuotaHasRoom) {
    std::vector<GameObject*> walkers = Pool("zombie_walker", 4);
    std::vector<GameObject*> runners = Pool("zombie_runner", 3);
    EnemySpawner* kind1 = Spawner(1, {-20, 1, 30}, {6, 2, 6}, walkers);
    Spawner(2, {20, 1, 30}, {6, 2, 6}, runners);
    gm->zombiesCount = {2, 0, 0};
    int mostAlive = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        Frames(1, kDt);
        mostAlive = std::max(mostAlive, kind1->CheckZombieCount(1));
    }
    EXPECT_EQ(Active(walkers), 2) << "as many as the wave still has to kill";
    EXPECT_EQ(mostAlive, 2);
    EXPECT_EQ(Active(runners), 0) << "a quota of 0 never spawns";
    for (GameObject* z : walkers) {
        if (z->activeSelf()) {
            EXPECT_FALSE(z->GetComponent<DamageManager>()->isDead);
        }
    }
}

// Two spawners of one kind, one zombie left to spawn, both ready in the same
// frame: the first to run spawns, the second sees it counted already.
TEST_F(EnemySpawnerTest, TwoSpawnersWithOneZombieLeftSpawnOne) {
    std::vector<GameObject*> a = Pool("zombie_walker", 2), b = Pool("zombie_walker", 2);
    EnemySpawner* first = Spawner(1, {-10, 1, 30}, {4, 2, 4}, a, 1);
    EnemySpawner* second = Spawner(1, {10, 1, 30}, {4, 2, 4}, b, 1);
    gm->zombiesCount = {1, 0, 0};
    ASSERT_FLOAT_EQ(first->timetemp, second->timetemp);
    Seconds(3);
    EXPECT_EQ(Active(a) + Active(b), 1);
    EXPECT_EQ(first->spawnList.size(), 1u);
    EXPECT_TRUE(second->spawnList.empty());
}

// Whole-metre offsets inside the box, the far edge never taken, on the ground
// the downward ray finds (or the point itself over empty space).
TEST_F(EnemySpawnerTest, ZombiesAppearOnTheGroundAtWholeOffsetsInsideTheBox) {
    struct Case {
        const char* name;
        Vec3 at;
        Vec3 scale;
        std::set<int> xs, zs;
        float groundY;
    };
    const Case cases[] = {
        {"scale x 1", {0, 3, 40}, {1, 1, 1}, {0}, {0}, 0},
        {"5 by 4", {0, 3, 40}, {5, 1, 4}, {-2, -1, 0, 1}, {-2, -1, 0, 1}, 0},
        {"a sliver", {0, 3, 40}, {0.5f, 1, 3.9f}, {0}, {-1, 0}, 0},
        {"over empty space", {500, 3, 500}, {1, 1, 1}, {0}, {0}, 3},
    };
    gm->zombiesCount = {100, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> pool = Pool("zombie_walker", 1);
        EnemySpawner* s = Spawner(1, c.at, c.scale, pool, 0);
        std::set<int> xs, zs;
        for (int i = 0; i < 80; ++i) {
            Frames(1, kDt);
            if (!pool[0]->activeSelf()) continue;
            const Vec3 p = pool[0]->transform()->position();
            xs.insert(static_cast<int>(std::lround(p.x - c.at.x)));
            zs.insert(static_cast<int>(std::lround(p.z - c.at.z)));
            EXPECT_NEAR(p.y, c.groundY, 0.2f);
            pool[0]->SetActive(false);  // back to the pool for the next try
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(zs, c.zs);
        s->gameObject()->SetActive(false);
    }
}

// In wave 3 a kind-3 spawner always takes its first zombie: while that one
// lives no other comes; in other waves the pool is drawn from at random.
TEST_F(EnemySpawnerTest, WaveThreeKindThreeSpawnersTakeTheFirstZombie) {
    struct Case {
        int wave;
        bool onlyFirst;
    };
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        gm->currentWave = c.wave;
        gm->zombiesCount = {0, 0, 4};
        std::vector<GameObject*> pool = Pool("zombie_crawler", 4);
        EnemySpawner* s = Spawner(3, {0, 1, 40}, {6, 2, 6}, pool, 0.25f);
        Seconds(4);
        EXPECT_TRUE(pool[0]->activeSelf());
        if (c.onlyFirst) {
            EXPECT_EQ(Active(pool), 1);
        } else {
            EXPECT_GT(Active(pool), 1);
        }
        s->gameObject()->SetActive(false);
        for (GameObject* z : pool) z->SetActive(false);
    }
}

// The drawn zombie is already in play: nothing spawns, but the interval
// starts again and another index is drawn.
TEST_F(EnemySpawnerTest, AZombieAlreadyInPlayIsNotSpawnedAgain) {
    std::vector<GameObject*> pool = Pool("zombie_walker", 2);
    pool[0]->SetActive(true);
    pool[0]->GetComponent<DamageManager>()->RestartZombie();
    gm->zombiesCount = {5, 0, 0};
    EnemySpawner* s = Spawner(1, {0, 1, 40}, {4, 2, 4}, pool, 1);
    Frames(1, kDt);
    s->indexSpawn = 0;
    const float before = s->timetemp;
    ASSERT_TRUE(RunUntil([&] { return s->timetemp != before; }, 2));
    EXPECT_TRUE(s->spawnList.empty());
    EXPECT_FALSE(pool[1]->activeSelf());
    EXPECT_NEAR(s->timetemp, Time::time(), 0.05f);
}

// A level's wave from the countdown to its last kill: zombies come out of the
// pool and walk to the player; each is shot when it is near; the wave ends at
// the controller's recount after the last kill of its quota, and the money
// and the score grow by exactly what the kills paid.
TEST_F(EnemySpawnerTest, AWaveEndsExactlyWithTheLastQuotaKill) {
    std::vector<GameObject*> pool = Pool("zombie_walker", 3);  // fewer than the quota: the pool is reused
    // Behind the camera, so corpses go back to the pool; near enough to be noticed.
    EnemySpawner* s = Spawner(1, {0, 1, -16}, {4, 2, 4}, pool, 1);
    gm->spawners.emplace_back(s->gameObject());
    const int money = gm->playerMoney, score = gm->playerScore;
    gm->SwitchLevel(1);
    ASSERT_TRUE(RunUntil([&] { return gm->isWave; }, 12)) << "the countdown starts the wave";
    const int quota = gm->GetZombieCount();
    ASSERT_GT(quota, static_cast<int>(pool.size()));
    EXPECT_TRUE(s->onActive);

    int kills = 0, paid = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (GameObject* z : pool) {
                auto* health = z->GetComponent<DamageManager>();
                if (!z->activeSelf() || health->currentHP <= 0) continue;
                // Shot once it has walked from the box (14 … 18 m away) to within 5 m.
                if (Distance(z->transform()->position(), player->transform()->position()) > 5) continue;
                EXPECT_TRUE(gm->isWave) << "the wave runs until its last zombie dies";
                paid += health->currentMoney;
                health->ApplyDamage(health->currentHP);
                ++kills;
            }
            return !gm->isWave;
        },
        120))
        << kills << " kills";
    EXPECT_EQ(kills, quota);
    EXPECT_EQ(gm->currentWave, 1);
    EXPECT_EQ(gm->playerMoney, money + paid);
    EXPECT_EQ(gm->playerScore, score + paid);
    EXPECT_FALSE(s->onActive) << "the pause stops the spawners";
    // Each zombie the pool brought out is listed once, however often it came.
    std::set<const GameObject*> listed;
    for (const auto& z : s->spawnList) listed.insert(z.Get());
    EXPECT_EQ(listed.size(), s->spawnList.size());
    EXPECT_LE(s->spawnList.size(), pool.size());
}

// The cap counts zombies in play: a zombie that has come out of the pool
// many times still takes one place, so the others of the pool come too.
TEST_F(EnemySpawnerTest, AZombieThatCameManyTimesTakesOnePlaceUnderTheCap) {
    std::vector<GameObject*> pool = Pool("zombie_walker", 2);
    EnemySpawner* s = Spawner(1, {0, 1, 40}, {4, 2, 4}, pool, 0.25f);
    s->maxObject = 2;
    gm->zombiesCount = {10, 0, 0};
    // Each comes out and goes back to the pool a few times.
    int spawns = 0;
    while (spawns < 8) {
        ASSERT_TRUE(RunUntil([&] { return Active(pool) > 0; }, 5)) << "spawn " << spawns;
        for (GameObject* z : pool) z->SetActive(false);
        ++spawns;
    }
    EXPECT_TRUE(RunUntil([&] { return Active(pool) == 2; }, 10)) << "both zombies of the pool in play";
    Frames(1, kDt);
    EXPECT_EQ(s->objectsNumber, 2);
}

// A corpse the player keeps in view stays where it fell; once it has lain
// there long enough the spawner takes it back when it draws it, so the wave
// goes on although its whole pool died in sight.
TEST_F(EnemySpawnerTest, ACorpseKeptInViewIsTakenBackForTheWave) {
    std::vector<GameObject*> pool = Pool("zombie_walker", 1);
    EnemySpawner* s = Spawner(1, {0, 1, 30}, {2, 2, 2}, pool, 0.5f);  // ahead: the camera looks along +Z
    gm->zombiesCount = {3, 0, 0};
    ASSERT_TRUE(RunUntil([&] { return pool[0]->activeSelf(); }, 3));
    auto* health = pool[0]->GetComponent<DamageManager>();
    AI(health)->findRadius = 0;
    health->ApplyDamage(health->currentHP);
    Frames(2, kDt);
    ASSERT_TRUE(health->isDead);
    Seconds(EnemySpawner::kCorpseReuseSeconds - 2);
    EXPECT_TRUE(pool[0]->activeSelf()) << "the corpse in view stays a while";
    EXPECT_TRUE(health->isDead);
    EXPECT_TRUE(RunUntil([&] { return !health->isDead; }, 5)) << "the pool's only zombie comes back for the wave";
    EXPECT_TRUE(pool[0]->activeSelf());
    EXPECT_GT(health->currentHP, 0);
    EXPECT_EQ(gm->zombiesCount[0], 2);
    EXPECT_EQ(s->spawnList.size(), 1u);
}
