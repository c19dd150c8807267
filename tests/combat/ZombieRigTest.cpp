// The zombie prefabs as the game uses them: every variant builds cleanly
// with the rig the health, ragdoll and behaviour components look for.
#include <gtest/gtest.h>

#include <set>

#include "ZombieWorld.h"
#include "core/EnemySpawner.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;
using game::DamageManager;

// Checks the zombie and spawner prefabs as built, before any fight starts. Zombies come in through
// the level's Zombie helper, which restarts them and runs a frame, so what is inspected is a
// living zombie and not a bare prefab. Spawners are instantiated directly and then left alone.
// Errors logged along the way are gathered in logErrors, so a prefab that builds with complaints
// fails as well.
class ZombieRigTest : public ZombieWorld {};

TEST_F(ZombieRigTest, EveryVariantBuildsWithItsKindAndRig) {
    struct Case {
        const char* prefab;
        int zombieLevel;
        int zombieType;
    };
    const Case cases[] = {
        {"zombie_walker", 1, 0},     {"zombie_shambler", 1, 2}, {"zombie_runner", 2, 1},
        {"zombie_radiation", 2, 10}, {"zombie_crawler", 3, 3},  {"zombie_dirt", 3, 12},
    };
    std::vector<Color> skins;
    float x = -20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        // Six metres apart, at x = -14, -8 and so on up to 16, so that no neighbour stands in the
        // path of the ray cast below.
        DamageManager* z = Zombie(c.prefab, {x += 6, 0, 30});
        ASSERT_NE(z, nullptr);
        // The message is built only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(logErrors.empty()) << logErrors.front();
        GameObject* root = z->gameObject();
        EXPECT_EQ(root->tag, "Enemy");
        EXPECT_EQ(z->zombieLevel, c.zombieLevel);
        EXPECT_EQ(AI(z)->zombieType, c.zombieType);
        ASSERT_TRUE(z->zombieSkin) << "the body mesh child named like the zombie";
        EXPECT_EQ(z->zombieSkin->transform()->parent(), root->transform());
        EXPECT_GE(z->zombieSkin->GetComponentsInChildren<MeshRenderer>(true).size(), 10u) << "torso, head, arms, legs";
        GameObject* head = root->FindChild("Head");
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->tag, "EnemyHead");
        // A shot at the head meets the head's own collider, not the body's capsule.
        Physics::SyncTransforms();
        const Vec3 aim = head->transform()->TransformPoint({0, 0.13f, 0});
        RaycastHit hit;
        // The ray starts 6 m before the head, at its own height, and runs along +Z. At yaw 0 the
        // zombie faces +Z too, so the head is struck from behind.
        ASSERT_TRUE(Physics::Raycast(aim - Vec3{0, 0, 6}, Vec3::Forward(), hit, 12)) << c.prefab;
        EXPECT_EQ(hit.gameObject()->tag, "EnemyHead") << c.prefab;

        game::RagdollZombie* rag = Ragdoll(z);
        // While the zombie lives, the body capsule and the head collider take the hits; the bone
        // colliders are off and the bone bodies kinematic, so physics does not throw them about.
        EXPECT_TRUE(rag->capsuleCollider && rag->capsuleCollider->IsEnabled());
        EXPECT_TRUE(rag->headCollider && rag->headCollider->IsEnabled());
        EXPECT_TRUE(rag->spineRB);
        EXPECT_GE(rag->bonesRB.size(), 12u) << "the root and eleven bones";
        EXPECT_GE(rag->bonesColliders.size(), 11u);
        for (const auto& c2 : rag->bonesColliders) EXPECT_FALSE(c2->IsEnabled()) << "bone colliders rest while alive";
        for (const auto& rb : rag->bonesRB) EXPECT_TRUE(rb->isKinematic());
        ASSERT_TRUE(rag->_anim);
        for (const char* p : {"Speed", "MirrorAttack", "Attack", "Crawl", "Eat", "Throw"})
            EXPECT_GE(rag->_anim->ParameterId(p), 0) << p;
        skins.push_back(z->defaultMaterial.color);
    }
    // Compares each pair once, 15 pairs for the six variants, so two variants sharing a colour are
    // found wherever they stand in the list.
    for (size_t i = 0; i < skins.size(); ++i)
        for (size_t j = i + 1; j < skins.size(); ++j) EXPECT_NE(skins[i], skins[j]) << "each variant has its own look";
}

// The spawner prefabs a level places: a box tagged "EnemySpawner" with its
// kind and a pool of inactive zombies of that kind, idle until a wave.
TEST_F(ZombieRigTest, SpawnerPrefabsCarryPoolsOfTheirKind) {
    struct Case {
        const char* prefab;
        int kind;
        size_t poolSize;
    };
    for (const Case& c : {Case{"zombie_spawner_kind1", 1, 10}, Case{"zombie_spawner_kind2", 2, 8},
                          Case{"zombie_spawner_kind3", 3, 6}}) {
        SCOPED_TRACE(c.prefab);
        GameObject* root = Prefabs::Instantiate(c.prefab, {0, 0, 40}, Quat::Identity());
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(logErrors.empty()) << logErrors.front();
        GameObject* box = root->FindChild("SpawnBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->tag, "EnemySpawner");
        auto* spawner = box->GetComponent<game::EnemySpawner>();
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(spawner->spawnLevel, c.kind);
        EXPECT_FALSE(spawner->onActive) << "waits for the controller";
        ASSERT_EQ(spawner->enemyObjects.size(), c.poolSize);
        // A set drops repeats, so a zombie listed in two slots would leave it smaller than the
        // pool.
        std::set<GameObject*> seen;
        for (const auto& ref : spawner->enemyObjects) {
            GameObject* z = ref.Get();
            ASSERT_NE(z, nullptr);
            EXPECT_TRUE(z->transform()->IsChildOf(root->transform())) << "its own pool";
            EXPECT_FALSE(z->activeSelf());
            EXPECT_EQ(z->GetComponent<DamageManager>()->zombieLevel, c.kind);
            EXPECT_FALSE(z->transform()->IsChildOf(box->transform())) << "not scaled with the box";
            seen.insert(z);
        }
        EXPECT_EQ(seen.size(), c.poolSize) << "every slot is its own zombie";
        // Half a second in which nobody switches the spawner on must leave its spawn list empty.
        Frames(30, kDt);
        EXPECT_TRUE(spawner->spawnList.empty());
    }
}
