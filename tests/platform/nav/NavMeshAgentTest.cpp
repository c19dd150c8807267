/*
 * Walks navmesh agents over small test levels and checks where their transforms end up and what
 * they report about their paths. A test builds a level, puts agents into the scene and runs
 * frames; a destination turns into a path in the crowd step inside a frame, so path state is
 * mostly read after some frames have run. Joining and leaving the crowd happens at once, without a
 * frame, when an agent is enabled or disabled or a mesh appears. Loops that wait for an arrival
 * are capped in frames, so an agent that never gets there fails an assertion instead of hanging
 * the run.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"

using namespace platform;

class NavMeshAgentTest : public navtest::NavFixture {
protected:
    // The position is set before the component is added, because the agent looks for the mesh
    // around its position as soon as it is enabled. The other way round it would join the crowd at
    // the origin.
    NavMeshAgent* MakeAgent(Vec3 at, const char* name = "Zombie") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    // Reads the transform, not the simulated agent; the two differ while updatePosition is off.
    static Vec3 Pos(const NavMeshAgent* a) { return a->transform()->position(); }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallToItsDestination) {
    Build(navtest::WallLevel());
    NavMeshAgent* agent = MakeAgent({0, 0, -4});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 4}));
    // The path is worked out in the crowd step: until then nothing is known.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(agent->hasPath());
    // Zero stands for "not known yet" as well as for "arrived", so code that waits for an arrival
    // has to look at pathPending too.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);

    float firstKnown = 0, maxX = -100;
    bool facedForward = false;
    int frames = 0;
    for (; frames < 900; ++frames) {
        Frames(1);
        const Vec3 p = Pos(agent);
        maxX = std::max(maxX, p.x);
        EXPECT_FALSE(std::abs(p.z) < 0.25f && p.x > -6 && p.x < 4) << "walked through the wall at frame " << frames;
        EXPECT_NEAR(p.y, 0, 0.15f);
        // Keeps the first distance above zero, which is the length of the whole path before much
        // of it has been walked.
        if (firstKnown == 0) firstKnown = agent->remainingDistance();
        const Vec3 v = agent->velocity();
        // Facing is judged only at more than 2 m/s, when the direction of travel is clear. A dot
        // product above 0.9 means within about 26 degrees, and one such frame is enough.
        if (v.Length() > 2) facedForward = facedForward || Dot(agent->transform()->forward(), v.Normalized()) > 0.9f;
        // Without the first condition the loop would end before the path is known, since the
        // distance is still zero then.
        if (firstKnown > 0 && agent->remainingDistance() < 0.2f) break;
    }
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    // Around the wall's open end (x = 4, plus the radius) is about 12 m, not 8.
    EXPECT_GT(firstKnown, 11.0f);
    // With 0.5 m of clearance at x = 4, each half of the way is sqrt(4.5² + 4²), about 6.02 m, so
    // about 12.04 m in all. A path through the wall would be 8 m and fail the lower bound.
    EXPECT_LT(firstKnown, 13.5f);
    EXPECT_GT(maxX, 4.0f);
    EXPECT_LT(agent->remainingDistance(), 0.2f);
    EXPECT_LT(Distance(Pos(agent), {0, 0, 4}), 0.3f);
    EXPECT_TRUE(facedForward) << "the transform turns toward where it walks";
    // 12 m at 3.5 m/s takes about 3.4 s, or 206 frames at 60 a second; the rest of the 360 leaves
    // room for speeding up and braking.
    EXPECT_LT(frames, 360) << "12 m at 3.5 m/s";
}

TEST_F(NavMeshAgentTest, StoppedOrZeroSpeedHoldsItInPlace) {
    Build(navtest::WallLevel());
    struct Case {
        const char* name;
        void (*hold)(NavMeshAgent&);
        void (*release)(NavMeshAgent&);
    };
    const Case cases[] = {
        {"isStopped", [](NavMeshAgent& a) { a.isStopped = true; }, [](NavMeshAgent& a) { a.isStopped = false; }},
        {"speed 0", [](NavMeshAgent& a) { a.speed = 0; }, [](NavMeshAgent& a) { a.speed = 3.5f; }},
        // A zombie's speed formula can go below zero while it idles.
        {"negative speed", [](NavMeshAgent& a) { a.speed = -0.5f; }, [](NavMeshAgent& a) { a.speed = 3.5f; }},
    };
    for (const Case& c : cases) {
        NavMeshAgent* agent = MakeAgent({-8, 0, -5}, c.name);
        agent->SetDestination({8, 0, -5});
        Frames(30);
        const Vec3 before = Pos(agent);
        // It must have covered at least half a metre from x = -8, or holding it would prove
        // nothing.
        ASSERT_GT(before.x, -7.5f) << c.name << ": it was walking";
        c.hold(*agent);
        // One frame runs before the held position is taken, so the two speed cases may still move
        // a little in it. isStopped gets no such allowance and is compared with the position
        // before the hold.
        Frames(1);
        const Vec3 held = Pos(agent);
        Frames(60);
        // The name is a C string, so it is compared through std::string; a plain == would compare
        // addresses.
        if (c.name == std::string("isStopped")) {
            EXPECT_LT(Distance(held, before), 1e-4f) << "no sliding to a halt";
        }
        EXPECT_LT(Distance(Pos(agent), held), 1e-4f) << c.name;
        EXPECT_TRUE(agent->hasPath()) << c.name << ": holding keeps the path";
        c.release(*agent);
        Frames(30);
        EXPECT_GT(Pos(agent).x, held.x + 0.5f) << c.name << ": it walks on when released";
        // The agent is removed and a frame run before the next case, so that its successor,
        // starting from the same point, does not meet it on the way.
        Destroy(agent->gameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, ResetPathBringsItToAHaltAndStoppingDistanceEndsEarly) {
    Build(navtest::WallLevel());
    NavMeshAgent* agent = MakeAgent({-8, 0, -5});
    agent->SetDestination({8, 0, -5});
    Frames(30);
    // The path is gone at once, but the speed is not: the agent needs frames to brake, so its
    // resting place is measured later.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    Frames(60);  // it brakes
    const Vec3 halted = Pos(agent);
    Frames(30);
    EXPECT_LT(Distance(Pos(agent), halted), 1e-3f);

    agent->stoppingDistance = 3;
    agent->SetDestination({8, 0, -5});
    Frames(300);
    // The remaining distance stays near the stopping distance of 3 and does not fall to zero, so
    // the agent rests at about x = 8 - 3 = 5. Code waiting for the end must compare with
    // stoppingDistance, not with zero.
    EXPECT_NEAR(agent->remainingDistance(), 3.0f, 0.3f);
    EXPECT_NEAR(Pos(agent).x, 5.0f, 0.3f);
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheCrowdAndForgetsItsPath) {
    Build(navtest::WallLevel());
    NavMeshAgent* agent = MakeAgent({-8, 0, -5});
    agent->SetDestination({8, 0, -5});
    Frames(10);
    ASSERT_EQ(World().AgentCount(), 1);

    // No frame runs before the checks below: the agent leaves the crowd inside the call itself.
    agent->SetEnabled(false);
    EXPECT_EQ(World().AgentCount(), 0);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_FALSE(agent->SetDestination({8, 0, -5}));
    const Vec3 parked = Pos(agent);
    Frames(30);
    // Exact equality, because nothing may write a new position to the transform of a disabled
    // agent.
    EXPECT_EQ(Pos(agent), parked);

    agent->SetEnabled(true);
    EXPECT_EQ(World().AgentCount(), 1);
    EXPECT_FALSE(agent->hasPath());
    Frames(30);
    EXPECT_LT(Distance(Pos(agent), parked), 1e-3f) << "no path after re-enabling until one is set";

    agent->gameObject()->SetActive(false);  // deactivating the object counts too
    EXPECT_EQ(World().AgentCount(), 0);
    // The agent has already left the crowd when it is destroyed; the count must stay at 0 and not
    // drop a second time.
    Destroy(agent->gameObject());
    Frames(1);
    EXPECT_EQ(World().AgentCount(), 0);
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshSnapsOnWhenEnabled) {
    Build(navtest::WallLevel());
    // 1.5 m above and 1 m beyond the floor's edge.
    NavMeshAgent* near = MakeAgent({0, 1.5f, -11});
    EXPECT_TRUE(near->isOnNavMesh());
    // The agent stands 1 m beyond the edge, so the floor ends at z = -10. The walkable mesh stops
    // about 0.4 m short of that, which gives -9.6.
    EXPECT_NEAR(Pos(near).z, -9.6f, 0.25f);
    EXPECT_NEAR(Pos(near).y, 0, 0.15f);

    // Too far to snap: it waits, and gets on once game code moves it near.
    NavMeshAgent* far = MakeAgent({0, 0, -40}, "Far");
    EXPECT_FALSE(far->isOnNavMesh());
    EXPECT_FALSE(far->SetDestination({0, 0, 5}));
    EXPECT_FALSE(far->Warp({0, 0, -40}));
    far->transform()->SetPosition({5, 0, -5});
    // The moved transform is noticed during a frame, not when the position is set.
    Frames(1);
    EXPECT_TRUE(far->isOnNavMesh());
    EXPECT_TRUE(far->SetDestination({5, 0, 5}));

    // A navmesh built after the agent was enabled picks it up too.
    SceneManager::Instance().ReplaceWithEmpty("Later");
    NavMeshAgent* early = MakeAgent({1, 0, 1}, "Early");
    EXPECT_FALSE(early->isOnNavMesh());
    Build(navtest::WallLevel());
    // No frame in between: building the mesh is what puts the waiting agent on it.
    EXPECT_TRUE(early->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, ChasingAMovingTargetKeepsAPathAndADistance) {
    Build(navtest::WallLevel());
    NavMeshAgent* agent = MakeAgent({-8, 0, -8});
    // The zombie pattern: every frame set the destination to the player, then
    // read the remaining distance and keep it when it is above zero.
    Vec3 target{-8, 0, 8};
    int known = 0, frames = 480;
    for (int i = 0; i < frames; ++i) {
        target.x += 0.02f;  // 1.2 m/s along the far side
        agent->SetDestination(target);
        // Read straight after SetDestination and before the crowd step, so a new destination must
        // not wipe the distance already known. Otherwise this would be zero in every frame.
        if (agent->remainingDistance() > 0) ++known;
        Frames(1);
    }
    // At least nine frames in ten: more than 432 of 480.
    EXPECT_GT(known, frames * 9 / 10);
    EXPECT_GT(Pos(agent).z, 0) << "it got round the wall after the target";
    EXPECT_LT(Distance(Pos(agent), target), 2.0f);
}

// A horde chasing one walking target: every zombie asks for the same point
// each frame (snapped once), and those far away straighten their paths only
// on their turn; each still gets round the wall to the target, near ones
// as fast as without the saving.
TEST_F(NavMeshAgentTest, AHordeChasingOneTargetFarOnesSavingPathUpkeepAllArrive) {
    Build(navtest::WallLevel());
    struct Runner {
        NavMeshAgent* agent;
        float farDistance;
    };
    std::vector<Runner> horde;
    for (int i = 0; i < 6; ++i) {
        NavMeshAgent* a = MakeAgent({-8.0f + 1.2f * static_cast<float>(i), 0, -8}, "Zombie");
        // Agents 0, 2 and 4 get a far distance of 6 and the odd ones 0, so both kinds run in the
        // same crowd and must pass the same checks.
        const float far = (i % 2 == 0) ? 6.0f : 0.0f;  // every other one saves
        a->farDistance = far;
        a->farPathInterval = 5;
        horde.push_back({a, far});
    }
    Vec3 target{-8, 0, 8};
    for (int i = 0; i < 600; ++i) {
        // Over 600 frames the target goes 6 m, from x = -8 to about -2.
        target.x += 0.01f;
        for (const Runner& r : horde) EXPECT_TRUE(r.agent->SetDestination(target));
        Frames(1);
    }
    for (const Runner& r : horde) {
        SCOPED_TRACE(r.farDistance);
        EXPECT_GT(Pos(r.agent).z, 0) << "round the wall";
        // Six agents cannot all stand on one point, so the last ones may wait up to 2.5 m away.
        EXPECT_LT(Distance(Pos(r.agent), target), 2.5f);
        // The stored destination must be the last one asked for, even for agents that refresh
        // their paths less often.
        EXPECT_LT(Distance(r.agent->destination(), target), 0.05f);
    }
}

TEST_F(NavMeshAgentTest, MovedByHandItCarriesOnFromThere) {
    Build(navtest::WallLevel());
    NavMeshAgent* agent = MakeAgent({-8, 0, -5});
    agent->SetDestination({8, 0, 5});
    Frames(20);
    agent->transform()->SetPosition({6, 0, 6});  // a spawner putting it back, a teleport
    Frames(1);
    // The agent has to take over the new position instead of pulling the transform back to where
    // it was simulated.
    EXPECT_LT(Distance(Pos(agent), {6, 0, 6}), 0.2f);
    // pathPending is checked as well because the remaining distance is zero while the path is
    // still being worked out, which would look like an arrival.
    for (int i = 0; i < 300 && (agent->pathPending() || agent->remainingDistance() > 0.2f); ++i) Frames(1);
    EXPECT_LT(Distance(Pos(agent), {8, 0, 5}), 0.3f);

    // updatePosition off: the crowd walks on, the transform stays where game code puts it.
    agent->updatePosition = false;
    agent->SetDestination({-8, 0, 5});
    Frames(60);
    EXPECT_LT(Distance(Pos(agent), {8, 0, 5}), 0.3f);
    agent->updatePosition = true;
    Frames(1);
    // In the 60 frames above the simulated agent left x = 8 by more than a metre, and the first
    // frame with updatePosition on shows it.
    EXPECT_LT(Pos(agent).x, 7) << "the transform catches up with the simulated agent";
}

TEST_F(NavMeshAgentTest, UnreachableDestinationGivesAPartialPathToTheNearestPoint) {
    Build(navtest::DoorwayLevel());
    NavMeshAgent* agent = MakeAgent({0, 0, 5});
    // The call accepts a destination it cannot reach; that the path is only partial shows later,
    // in pathStatus.
    ASSERT_TRUE(agent->SetDestination({22, 0, 2}));  // the island
    for (int i = 0; i < 600 && (agent->pathPending() || agent->remainingDistance() > 0.2f); ++i) Frames(1);
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
    EXPECT_GT(Pos(agent).x, 9.0f) << "it waits at the edge nearest the island";
}

TEST_F(NavMeshAgentTest, AgentKeptAcrossALoadWalksOnTheNewScene) {
    Build(navtest::WallLevel());
    NavMeshAgent* agent = MakeAgent({-8, 0, -5});
    // Without this the agent would go with the old scene, and the pointer could not be used after
    // the load.
    DontDestroyOnLoad(agent->gameObject());
    agent->SetDestination({8, 0, -5});
    Frames(10);

    SceneManager::Instance().ReplaceWithEmpty("Next");  // the old world goes with its scene
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    // The agent has to get through frames with no navmesh at all before the next one is built.
    Frames(5);
    Build(navtest::DoorwayLevel());
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({-6, 0, 6}));
    for (int i = 0; i < 600 && (agent->pathPending() || agent->remainingDistance() > 0.2f); ++i) Frames(1);
    EXPECT_LT(Distance(Pos(agent), {-6, 0, 6}), 0.3f) << "through the doorway of the new level";
}

TEST_F(NavMeshAgentTest, RegisteredForScenesAndTheConsole) {
    // Members are looked up by their names as strings, so renaming one still compiles and shows up
    // only when this runs.
    const TypeInfo* type = TypeRegistry::Find("NavMeshAgent");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "height",
                              "autoBraking", "isStopped", "updatePosition", "destination", "remainingDistance"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* method : {"SetDestination", "ResetPath", "Warp"}) EXPECT_NE(type->FindMethod(method), nullptr);
    EXPECT_NE(TypeRegistry::Find("NavMeshSurface"), nullptr);
}
