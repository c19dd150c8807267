// Kill volumes over pits and the loot a killed zombie may drop.
#include <gtest/gtest.h>

#include "ZombieWorld.h"
#include "combat/DeathCollider.h"
#include "combat/SpawnZombieLoot.h"
#include "platform/core/Scene.h"

using namespace platform;

class KillZoneAndLootTest : public ZombieWorld {};

TEST_F(KillZoneAndLootTest, FallingIntoAKillVolumeKillsAtFullHealthOnTheNextFrame) {
    GameObject* pit = GameObject::Create("Pit");
    pit->transform()->SetPosition({40, -2, 0});
    auto* volume = pit->AddComponent<BoxCollider>();
    volume->size = {6, 4, 6};
    volume->isTrigger = true;
    pit->AddComponent<game::DeathCollider>();
    Frames(2, kDt);
    ASSERT_FLOAT_EQ(playerHealth->currentHP, 100);
    player->transform()->SetPosition({40, -1, 0});
    Frames(1, kDt);
    EXPECT_TRUE(playerHealth->isDead);
    EXPECT_FLOAT_EQ(playerHealth->currentHP, 0);
}

TEST_F(KillZoneAndLootTest, LootDropsOnTheGroundNearTheZombie) {
    GameObject* pickup = GameObject::Create("CarPartPickup");
    pickup->SetActive(false);
    // The component's object scale is the drop area; dropped from above, the loot lands on the floor.
    GameObject* dropper = GameObject::Create("Dropper");
    dropper->transform()->SetPosition({10, 3, 10});
    dropper->transform()->SetLocalScale({4, 1, 4});
    auto* loot = dropper->AddComponent<game::SpawnZombieLoot>();
    loot->lootTemplate = pickup;
    loot->SpawnNewObject();
    GameObject* dropped = nullptr;
    for (GameObject* o : ActiveScene().Objects())
        if (o != pickup && o->name.rfind("CarPartPickup", 0) == 0) dropped = o;
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->activeSelf());
    const Vec3 p = dropped->transform()->position();
    EXPECT_NEAR(p.y, 0, 0.01f);
    EXPECT_LE(std::abs(p.x - 10), 2.0f);
    EXPECT_LE(std::abs(p.z - 10), 2.0f);

    // Over empty space the drop stays where it was asked for.
    const Vec3 overVoid{500, 5, 500};
    EXPECT_EQ(loot->DetectGround(overVoid), overVoid);
}

// A zombie that falls out of the hall dies in the volume below and counts as
// one kill, however many of its bones reach the volume and for how long.
TEST_F(KillZoneAndLootTest, AZombieThatFallsIntoAKillVolumeDiesAndCountsOnce) {
    GameObject* pit = GameObject::Create("UnderTheHall");
    pit->transform()->SetPosition({0, -20, 0});
    auto* volume = pit->AddComponent<BoxCollider>();
    volume->size = {200, 10, 200};
    volume->isTrigger = true;
    pit->AddComponent<game::DeathCollider>();
    game::DamageManager* zombie = Zombie("zombie_walker", {20, 0, 20});
    ASSERT_NE(zombie, nullptr);
    Frames(2, kDt);
    const int kills = gm->killCount;
    const int quota = gm->zombiesCount[0];
    ASSERT_FALSE(zombie->isDead);
    zombie->transform()->SetPosition({20, -20, 20});
    Seconds(1);
    EXPECT_TRUE(zombie->isDead);
    EXPECT_EQ(gm->killCount, kills + 1);
    EXPECT_EQ(gm->zombiesCount[0], quota - 1);
    EXPECT_FALSE(playerHealth->isDead) << "only what fell in";
}
