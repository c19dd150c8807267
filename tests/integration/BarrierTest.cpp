#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/ArmControllerScript.h"
#include "combat/SmartZombieAI.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

using namespace platform;

namespace {

constexpr int kBarrierLayer = 16;
constexpr int kCombatLevels = 6;
constexpr float kWallThickness = 0.3f;

struct Opening {
    std::string level;
    GameObject* marker = nullptr;   // faces outward
    GameObject* barrier = nullptr;  // its child "Barrier_" + marker name, if there is one
    bool door = false;
};

// Objects that only collide or draw, and the collision matrix: the level geometry
// without any game code running.
bool IsPlainGeometry(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (auto* collider = dynamic_cast<const Collider*>(c.get())) {
            if (collider->attachedRigidbody()) return false;  // bodies move: not the level's
            continue;
        }
        if (dynamic_cast<const Behaviour*>(c.get()) && !dynamic_cast<const Renderer*>(c.get()) &&
            !dynamic_cast<const PhysicsSettings*>(c.get()))
            return false;
    }
    return true;
}

}  // namespace

// The shipped game scene's static geometry, built in this process so rays and
// paths can be asked of it directly.
class BarrierTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        auto doc = SceneFiles::ReadScene("GameScene", error);
        ASSERT_TRUE(doc) << error;
        Scene* scene = SceneManager::Instance().ReplaceWithEmpty("GameScene");
        BuildResult built;
        ASSERT_TRUE(SceneBuilder::BuildScene(*doc, *scene, built));
        std::vector<GameObject*> geometry;
        for (GameObject* o : built.built)
            if (IsPlainGeometry(*o)) geometry.push_back(o);
        SceneManager::ActivateBuilt(geometry);
        for (int k = 1; k <= kCombatLevels; ++k) {
            const std::string level = "Level_" + std::to_string(k);
            GameObject* group = GameObject::Find("/" + level + "/Openings");
            ASSERT_TRUE(group) << level;
            for (Transform* t : group->transform()->children()) {
                Opening o{level, t->gameObject()};
                o.door = o.marker->name.rfind("Entrance_", 0) == 0;
                for (Transform* c : t->children())
                    if (c->gameObject()->name == "Barrier_" + o.marker->name) o.barrier = c->gameObject();
                openings.push_back(o);
            }
        }
    }
    std::vector<Opening> openings;
};

// Each window and door of every combat hall holds one solid, unseen box on the
// barrier layer, tagged "Door", inside the wall; nothing else is on that layer,
// and that layer collides with nothing.
TEST_F(BarrierTest, EveryWindowAndDoorOfEveryCombatHallHasItsBarrier) {
    for (int k = 1; k <= kCombatLevels; ++k) {
        const std::string level = "Level_" + std::to_string(k);
        int windows = 0, doors = 0;
        for (const Opening& o : openings)
            if (o.level == level) (o.door ? doors : windows)++;
        EXPECT_GE(windows, 4) << level;
        EXPECT_GE(doors, 2) << level;
        int onLayer = 0;
        for (Collider* c : GameObject::Find("/" + level)->GetComponentsInChildren<Collider>(true))
            if (c->gameObject()->layer == kBarrierLayer) ++onLayer;
        EXPECT_EQ(onLayer, windows + doors) << level << ": only the openings' barriers are on the barrier layer";
    }
    for (const Opening& o : openings) {
        const std::string& name = o.marker->name;
        ASSERT_TRUE(o.barrier) << name << " has no barrier";
        EXPECT_EQ(o.barrier->layer, kBarrierLayer) << name;
        EXPECT_TRUE(o.barrier->CompareTag("Door")) << name;
        EXPECT_FALSE(o.barrier->GetComponent<Renderer>()) << name;
        auto* box = o.barrier->GetComponent<Collider>();
        ASSERT_TRUE(box) << name;
        EXPECT_TRUE(box->IsActiveAndEnabled()) << name;
        EXPECT_FALSE(box->isTrigger) << name;
        EXPECT_TRUE(box->IsStaticGeometry()) << name;
        // Across the wall: thinner than it along the marker's facing, centred on the opening.
        const Bounds b = box->worldBounds();
        const Vec3 f = o.marker->transform()->forward();
        const float depth = std::fabs(f.x) * b.size().x + std::fabs(f.z) * b.size().z;
        EXPECT_GT(depth, 0.05f) << name;
        EXPECT_LT(depth, kWallThickness) << name;
        EXPECT_LT(Distance(b.center, o.marker->transform()->position()), 1e-3f) << name;
    }
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kBarrierLayer, layer)) << "layer " << layer;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0)) << "everything else still collides";
}

// From just outside, at the height of the zombie's barrier check: its barrier ray
// stops at the barrier; the chase-time attack check and the player's bullets go on.
TEST_F(BarrierTest, OnlyTheZombiesBarrierRaySeesTheBarriers) {
    struct Mask {
        const char* who;
        int mask;
        bool sees;
    };
    const Mask masks[] = {{"barrier ray", game::SmartZombieAI::kBarrierMask, true},
                          {"chase attack check", game::SmartZombieAI::kChaseMask, false},
                          {"player's bullets", game::ArmControllerScript::playerLayerMask, false}};
    constexpr float kOut = 1.0f;
    for (const Opening& o : openings) {
        ASSERT_TRUE(o.barrier) << o.marker->name;
        const Vec3 f = o.marker->transform()->forward();
        Vec3 origin = o.marker->transform()->position() + f * kOut;
        origin.y = 2.0f;  // the ground is at 0
        for (const Mask& m : masks) {
            RaycastHit hit;
            const bool any = Physics::Raycast(origin, -f, hit, 3.0f, m.mask);
            const bool atBarrier = any && hit.gameObject() == o.barrier;
            EXPECT_EQ(atBarrier, m.sees) << o.marker->name << ", " << m.who;
            if (m.sees && atBarrier) {
                EXPECT_TRUE(hit.gameObject()->CompareTag("Door"));
            } else if (!m.sees && any) {
                EXPECT_GT(hit.distance, kOut + kWallThickness / 2)
                    << o.marker->name << ", " << m.who << " hit " << hit.gameObject()->name;
            }
        }
    }
}

// The navmeshes leave the barriers out: from outside each window and door the
// way in is straight through it, not round to another opening.
TEST_F(BarrierTest, NavmeshesStillGoThroughEveryWindowAndDoor) {
    InstallNavigation();
    NavigationSystem::Get()->SetCacheDirectory("");
    NavigationSystem::Get()->RebuildScene(ActiveScene());
    constexpr float kSide = 1.5f;
    for (const Opening& o : openings) {
        const Vec3 f = o.marker->transform()->forward();
        const Vec3 at = o.marker->transform()->position();
        Vec3 outside = at + f * kSide, inside = at - f * kSide;
        outside.y = 0;
        inside.y = 0.1f;  // the hall's floor
        std::vector<Vec3> corners;
        std::string error;
        ASSERT_TRUE(NavMesh::CalculatePath(outside, inside, corners, &error)) << o.marker->name << ": " << error;
        float length = 0;
        for (size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
        EXPECT_LT(length, 2 * kSide + 1.0f) << o.marker->name;
    }
}

// Every spot a spawner can put a zombie on (whole metres inside its box, on
// the ground below) lies on the level's navmesh with a whole path to the
// player's spawn point in the hall: no zombie of a wave starts where it
// cannot reach the player.
TEST_F(BarrierTest, EverySpawnSpotHasAWayIntoTheHall) {
    InstallNavigation();
    NavigationSystem::Get()->SetCacheDirectory("");
    NavigationSystem::Get()->RebuildScene(ActiveScene());
    constexpr int kSpawnersPerLevel = 4;
    for (int k = 1; k <= kCombatLevels; ++k) {
        const std::string level = "Level_" + std::to_string(k);
        GameObject* goal = GameObject::Find("/" + level + "/SpawnPoints/Player_Spawn_Level_" + std::to_string(k));
        ASSERT_TRUE(goal) << level;
        for (int n = 1; n <= kSpawnersPerLevel; ++n) {
            const std::string name = "ZombieSpawner_" + std::to_string(k) + "_" + std::to_string(n);
            GameObject* box = GameObject::Find("/" + level + "/SpawnAreas/" + name + "/SpawnBox");
            ASSERT_TRUE(box) << name;
            const Vec3 scale = box->transform()->localScale();
            const int halfX = static_cast<int>(scale.x / 2), halfZ = static_cast<int>(scale.z / 2);
            ASSERT_GT(halfX, 0) << name;
            for (int x = -halfX; x < halfX; ++x) {
                for (int z = -halfZ; z < halfZ; ++z) {
                    const Vec3 point = box->transform()->position() + Vec3{float(x), 0, float(z)};
                    RaycastHit hit;
                    ASSERT_TRUE(Physics::Raycast(point, Vec3::Down(), hit, 1000, Physics::kDefaultRaycastLayers))
                        << name << " " << x << "," << z;
                    std::vector<Vec3> corners;
                    std::string error;
                    EXPECT_TRUE(NavMesh::CalculatePath(hit.point, goal->transform()->position(), corners, &error))
                        << name << " spot " << x << "," << z << " on " << hit.gameObject()->name << ": " << error;
                }
            }
        }
    }
}

// The real game: the player walks out of the farmhouse through the north door
// and through an east window while the barriers stand in them.
class BarrierWalkTest : public GameRunTest {
protected:
    BarrierWalkTest() : GameRunTest("barriers.db") {}
};

TEST_F(BarrierWalkTest, ThePlayerWalksOutThroughADoorAndAWindow) {
    const std::string script =
        "frames 2\n"                                               // 0
        "load GameScene\n"                                         // 1
        "wait-until GameplayManager.currentLevel == 0 5\n"         // 2
        "call GameplayManager.SwitchLevel 1\n"                     // 3
        "frames 1\n"                                               // 4
        "get Barrier_Entrance_1_2:GameObject.activeInHierarchy\n"  // 5
        "get Barrier_Window_1_3:BoxCollider.enabled\n"             // 6
        "teleport Player_Spawn_Level_1\n"                          // 7: in the hall
        "walk-to /Level_1/Exterior/Yard 15\n"                      // 8: out of the north door
        "teleport Player_Spawn_Level_1_Tutorial\n"                 // 9: inside the front door
        "walk-to SpawnArea_1_2 15\n";                              // 10: east, over a window sill
    GameRun run = RunGame(Args(), script);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 11u) << run.stdoutText;
    for (size_t i = 0; i < run.answers.size(); ++i)
        EXPECT_EQ(Answer(run, i)["ok"], true) << i << ": " << Answer(run, i).dump();
    EXPECT_EQ(Answer(run, 5)["value"], true);
    EXPECT_EQ(Answer(run, 6)["value"], true);
    EXPECT_EQ(Answer(run, 8)["reached"], true);
    EXPECT_EQ(Answer(run, 10)["reached"], true);
}

// Two zombies making for the same window or door from just outside, one at
// its side and one at its mouth, both get in: neither holds the other off
// the sill. Each would walk in alone; together they used to stand there for
// good, and the wave with them.
TEST_F(BarrierTest, TwoZombiesMakingForOneOpeningBothGetIn) {
    InstallNavigation();
    NavigationSystem::Get()->SetCacheDirectory("");
    NavigationSystem::Get()->RebuildScene(ActiveScene());
    constexpr float kSeconds = 15;
    for (const Opening& o : openings) {
        const Vec3 f = o.marker->transform()->forward();  // outward
        const Vec3 side = Cross(Vec3::Up(), f);
        const Vec3 at = o.marker->transform()->position();
        Vec3 goal = at - f * 2.5f;
        goal.y = 0.1f;  // the hall's floor
        for (const float lateral : {-1.4f, 0.9f}) {
            const Vec3 starts[2] = {at + f * 0.85f + side * lateral, at + f * 0.4f - side * (0.37f * lateral)};
            const float speeds[2] = {0.72f, 0.89f};  // walkers
            std::vector<NavMeshAgent*> pair;
            for (int k = 0; k < 2; ++k) {
                GameObject* g = GameObject::Create("Walker");
                g->transform()->SetPosition({starts[k].x, 0, starts[k].z});
                auto* a = g->AddComponent<NavMeshAgent>();
                a->radius = 0.4f;
                a->height = 1.85f;
                a->speed = speeds[k];
                a->acceleration = 10;
                pair.push_back(a);
            }
            Frames(1);
            for (int frame = 0; frame < static_cast<int>(kSeconds * 60); ++frame) {
                for (NavMeshAgent* a : pair) a->SetDestination(goal);
                Frames(1);
            }
            for (NavMeshAgent* a : pair) {
                const float in = Dot(at - a->transform()->position(), f);
                EXPECT_GT(in, kWallThickness) << o.marker->name << " from " << lateral << " m aside: still "
                                              << a->remainingDistance() << " m to go";
                a->gameObject()->SetActive(false);
            }
        }
    }
}
