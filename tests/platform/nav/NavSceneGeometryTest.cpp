// Navmeshes built from a scene's colliders (needs the physics module).
#if EMBERLINE_NAV_WITH_PHYSICS
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

// Builds small levels out of box colliders, lets navigation turn them into meshes, then checks the
// result with path queries and walking agents. The inherited SetUp installs the systems and opens
// an empty scene called NavTest. A test then adds its colliders and either calls RebuildScene
// itself or loads a scene through SceneManager, and asks NavMesh, World() or an agent what came
// out. Colliders added after a build have no effect until the next one, so the order of building
// and asking matters in each test.
class NavSceneGeometryTest : public navtest::NavFixture {
protected:
    // The inherited SetUp calls this before it fetches NavigationSystem::Get(), so navigation has
    // to be installed by the time this returns. Physics goes in as well because the meshes here
    // come from colliders.
    void InstallSystems() override {
        InstallPhysics();
        InstallNavigation();
    }

    // A box collider spanning `lo` … `hi` under `parent`.
    static BoxCollider* Box(Transform* parent, const char* name, Vec3 lo, Vec3 hi) {
        // `lo` and `hi` are world coordinates, whatever the parent. The floor from {-10, -0.2,
        // -10} to {10, 0, 10} gets its centre at {0, -0.1, 0} and size {20, 0.2, 20}, which puts
        // its top exactly at y = 0.
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition((lo + hi) * 0.5f);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = hi - lo;
        return box;
    }
    // The doorway level as colliders under a root carrying a surface.
    GameObject* DoorwayLevel(const char* rootName = "Level") {
        // The root stays at the origin while the boxes are placed in world space. A test that
        // wants the level elsewhere moves the root afterwards and the children come along. The
        // walls leave a 2 m gap from x = -1 to 1.
        GameObject* root = GameObject::Create(rootName);
        Box(root->transform(), "Floor", {-10, -0.2f, -10}, {10, 0, 10});
        Box(root->transform(), "WallW", {-10, 0, -0.25f}, {-1, 2, 0.25f});
        Box(root->transform(), "WallE", {1, 0, -0.25f}, {10, 2, 0.25f});
        return root;
    }
};

TEST_F(NavSceneGeometryTest, OnlyEnabledSolidStaticCollidersUnderTheLevelBlock) {
    GameObject* level = DoorwayLevel();
    auto* surface = level->AddComponent<NavMeshSurface>();
    // Clears bit 5 and keeps every other layer, so only the OtherLayer box below is masked out.
    surface->layerMask = ~(1 << 5);
    Transform* root = level->transform();
    // Each of these sits in the doorway and must not close it.
    Box(root, "Trigger", {-1, 0, -1}, {1, 2, 1})->isTrigger = true;
    Box(root, "Disabled", {-1, 0, -1}, {1, 2, 1})->SetEnabled(false);
    Box(root, "OtherLayer", {-1, 0, -1}, {1, 2, 1})->gameObject()->layer = 5;
    BoxCollider* crate = Box(root, "Crate", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
    crate->gameObject()->AddComponent<Rigidbody>();  // dynamic: it will be pushed, not walked around
    BoxCollider* hidden = Box(root, "Inactive", {-1, 0, -1}, {1, 2, 1});
    hidden->gameObject()->SetActive(false);
    // Outside the level root: another level's floor is not part of this one.
    Box(nullptr, "Elsewhere", {40, -0.2f, 0}, {50, 0, 10});

    std::vector<std::string> lines;
    // The sink holds a reference to the local `lines`. It is taken out again before the first
    // ASSERT, because a failing ASSERT leaves the test at once and the sink would outlive the
    // vector.
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    nav->RebuildScene(ActiveScene());
    Log::SetSink({});
    ASSERT_EQ(World().MeshNames(), std::vector<std::string>{"Level"});
    ASSERT_FALSE(lines.empty());
    // rfind with start position 0 can match only at the very beginning, so this is a starts-with
    // test.
    EXPECT_EQ(lines.back().rfind("navmesh Level: ", 0), 0u) << lines.back();

    std::vector<Vec3> corners;
    std::string error;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 1, -5}, {0, 1, 5}, corners, &error)) << error;
    // Two corners are just the start and the end. The crate stands in the middle of the line, from
    // x = -0.5 to 0.5, so counting it as an obstacle would add a bend or close the way.
    EXPECT_EQ(corners.size(), 2u) << "straight through the doorway";
    // {45, 5} lies on the Elsewhere floor, so this fails only because that floor was left out of
    // the level's mesh.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 1, -5}, {45, 1, 5}, corners, &error));

    // A static box in the doorway closes it once the level is built again.
    Box(root, "Boulder", {-1.5f, 0, -1}, {1.5f, 2, 1});
    // Builds this one surface again without RebuildScene. The boulder reaches from x = -1.5 to 1.5
    // and overlaps both wall ends by 0.5 m, leaving no gap beside it.
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_FALSE(NavMesh::CalculatePath({0, 1, -5}, {0, 1, 5}, corners, &error));
    EXPECT_NE(error.find("cannot be reached"), std::string::npos) << error;
}

TEST_F(NavSceneGeometryTest, EachSurfaceIsALevelAndAnAgentWalksOnItsOwn) {
    GameObject* base = DoorwayLevel("Base");
    base->AddComponent<NavMeshSurface>();
    GameObject* arena = DoorwayLevel("Arena");
    // Shifts the finished level, so the arena's floor covers x = 90 to 110 and its doorway x = 99
    // to 101, well clear of the base.
    arena->transform()->SetPosition({100, 0, 0});
    arena->AddComponent<NavMeshSurface>();
    nav->RebuildScene(ActiveScene());
    EXPECT_EQ(World().MeshCount(), 2);

    GameObject* zombie = GameObject::Create("Zombie");
    // On the arena's floor, south of its wall. The agent is added after the rebuild, so there is
    // already a mesh to stand on.
    zombie->transform()->SetPosition({95, 0, -6});
    auto* agent = zombie->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 6})) << "the base is another navmesh";
    ASSERT_TRUE(agent->SetDestination({104, 0, 6}));
    // A pending path keeps the loop going whatever the remaining distance says. The limit of 600
    // frames ends the wait for an agent that is stuck, and the distance check below then fails.
    for (int i = 0; i < 600 && (agent->pathPending() || agent->remainingDistance() > 0.2f); ++i) Frames(1);
    EXPECT_LT(Distance(zombie->transform()->position(), {104, 0, 6}), 0.3f);
}

TEST_F(NavSceneGeometryTest, SceneWithoutSurfacesGetsOneNavmesh) {
    DoorwayLevel();
    Box(nullptr, "Annex", {10, -0.2f, -2}, {16, 0, 2});  // joins the floor's east edge
    nav->RebuildScene(ActiveScene());
    // With no surface to name it, the mesh takes the scene's name, which SetUp set to NavTest. The
    // annex has no parent, so the one mesh has to gather colliders from the whole scene.
    EXPECT_EQ(World().MeshNames(), std::vector<std::string>{"NavTest"});
    std::vector<Vec3> corners;
    std::string error;
    EXPECT_TRUE(NavMesh::CalculatePath({-8, 1, -5}, {14, 1, 0}, corners, &error)) << error;
}
TEST_F(NavSceneGeometryTest, BuiltWhenTheSceneLoadsBeforeItsAgentsWakeUp) {
    // SceneManager is shared by the whole process, so its source is kept here and put back after
    // the load.
    const SceneSource saved = SceneManager::Instance().source();
    SceneSource source;
    // The payload is a dummy: build below takes nothing from it and makes the scene in code.
    source.prepare = [](const std::string&, std::string&) { return std::make_shared<int>(0); };
    source.build = [](const std::shared_ptr<const void>&, Scene& scene, std::string&) {
        // What the scene loader does: objects first, hooks only after.
        GameObject* level = scene.CreateObject("Yard", nullptr, true);
        level->AddComponent<NavMeshSurface>();
        auto box = [&](const char* name, Vec3 lo, Vec3 hi) {
            GameObject* go = scene.CreateObject(name, level->transform(), true);
            go->transform()->SetPosition((lo + hi) * 0.5f);
            go->AddComponent<BoxCollider>()->size = hi - lo;
        };
        box("Floor", {-10, -0.2f, -10}, {10, 0, 10});
        // Leaves openings at both ends. From {0, -4} to {0, 4} the way round x = 4 is about 11.3 m
        // and the way round x = -6 about 14.4 m, so the agent should choose the east end.
        box("Wall", {-6, 0, -0.25f}, {4, 2, 0.25f});
        GameObject* zombie = scene.CreateObject("Zombie", nullptr, true);
        zombie->transform()->SetPosition({0, 0, -4});
        zombie->AddComponent<NavMeshAgent>();
        return true;
    };
    SceneManager::Instance().SetSource(source);
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Yard"));
    SceneManager::Instance().SetSource(saved);

    auto* agent = GameObject::Find("Zombie")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh()) << "the navmesh was there when the agent was enabled";
    ASSERT_TRUE(agent->SetDestination({0, 0, 4}));
    // Lies below every x on the floor, so the first frame's position replaces it.
    float maxX = -100;
    for (int i = 0; i < 600 && (agent->pathPending() || agent->remainingDistance() > 0.2f); ++i) {
        Frames(1);
        maxX = std::max(maxX, agent->transform()->position().x);
    }
    EXPECT_GT(maxX, 4.0f) << "it went round the wall's open end";
    EXPECT_LT(Distance(agent->transform()->position(), {0, 0, 4}), 0.3f);
}

// Loading a scene again takes every level's mesh from memory; a level whose
// colliders changed is the only one built again. The levels of one load are
// built side by side on workers, each still a mesh of its own.
TEST_F(NavSceneGeometryTest, ReloadReusesEachLevelAndAChangedLevelRebuildsAlone) {
    // Static so that the build lambda can read it without capturing. The assignment below resets
    // it, since the initialiser runs only once per process and a repeated run would start with
    // true.
    static bool boulder = false;
    boulder = false;
    const SceneSource saved = SceneManager::Instance().source();
    SceneSource source;
    source.prepare = [](const std::string&, std::string&) { return std::make_shared<int>(0); };
    source.build = [](const std::shared_ptr<const void>&, Scene& scene, std::string&) {
        for (int i = 0; i < 4; ++i) {
            GameObject* level = scene.CreateObject("Hall_" + std::to_string(i), nullptr, true);
            level->transform()->SetPosition({100.0f * static_cast<float>(i), 0, 0});
            level->AddComponent<NavMeshSurface>();
            auto box = [&](const char* name, Vec3 lo, Vec3 hi) {
                GameObject* go = scene.CreateObject(name, level->transform(), true);
                // Local coordinates here, because the hall has already been moved to x = 100 * i.
                // World positions would pile all four halls up at the origin.
                go->transform()->SetLocalPosition((lo + hi) * 0.5f);
                go->AddComponent<BoxCollider>()->size = hi - lo;
            };
            box("Floor", {-10, -0.2f, -10}, {10, 0, 10});
            box("WallW", {-10, 0, -0.25f}, {-1, 2, 0.25f});
            box("WallE", {1, 0, -0.25f}, {10, 2, 0.25f});
            if (boulder && i == 2) box("Boulder", {-1.5f, 0, -1}, {1.5f, 2, 1});
        }
        return true;
    };
    SceneManager::Instance().SetSource(source);
    // Tries the doorway of the hall centred at x, so 200 asks about Hall_2.
    auto through = [](float x) {
        std::vector<Vec3> corners;
        return NavMesh::CalculatePath({x, 1, -5}, {x, 1, 5}, corners);
    };

    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Halls"));
    EXPECT_EQ(nav->counts().built, 4);
    EXPECT_EQ(World().MeshCount(), 4);
    EXPECT_TRUE(through(200));

    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Halls"));
    // The counters run on across loads. The first load builds 4, the second reuses 4, and the
    // third builds 1 and reuses 3, which gives the 5 and 7 expected at the end.
    EXPECT_EQ(nav->counts().built, 4) << "nothing changed, nothing built";
    EXPECT_EQ(nav->counts().reused, 4);
    EXPECT_EQ(World().MeshCount(), 4);
    EXPECT_TRUE(through(0));
    EXPECT_TRUE(through(300));

    boulder = true;  // hall 2's doorway is blocked now
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Halls"));
    SceneManager::Instance().SetSource(saved);
    EXPECT_EQ(nav->counts().built, 5);
    EXPECT_EQ(nav->counts().reused, 7);
    EXPECT_FALSE(through(200)) << "the changed hall has its new mesh";
    EXPECT_TRUE(through(100)) << "the others kept theirs";
}
#endif

TEST_F(NavSceneGeometryTest, TheCrowdHasRoomForEveryPooledAgentOfTheLevel) {
    GameObject* level = DoorwayLevel("Level");
    level->AddComponent<NavMeshSurface>();
    // A pool of 300 zombies, switched off until a wave needs them: more than
    // Detour's usual 256.
    GameObject* pool = GameObject::Create("Pool", level->transform());
    std::vector<GameObject*> zombies;
    for (int i = 0; i < 300; ++i) {
        GameObject* z = GameObject::Create("Zombie", pool->transform());
        // A grid of 30 columns and 10 rows, half a metre apart. The last agent, i = 299, stands at
        // x = 6.5, z = -3.5, so the whole pool is on the floor south of the wall.
        z->transform()->SetPosition(
            {-8.0f + 0.5f * static_cast<float>(i % 30), 0, -8.0f + 0.5f * static_cast<float>(i / 30)});
        z->AddComponent<NavMeshAgent>()->radius = 0.2f;
        z->SetActive(false);
        zombies.push_back(z);
    }
    // All 300 agents are switched off at this point, so the room for them has to be worked out
    // from inactive objects too.
    nav->RebuildScene(ActiveScene());
    for (GameObject* z : zombies) z->SetActive(true);
    EXPECT_EQ(World().AgentCount(), 300);
    // The last one switched on is the one that would go without a place if the crowd were too
    // small.
    EXPECT_TRUE(zombies.back()->GetComponent<NavMeshAgent>()->isOnNavMesh());
}
