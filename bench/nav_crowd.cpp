// Crowd cost: 200 agents chasing one moving target across a 100 m × 100 m
// level with walls, each asking for the target every frame as zombies do.
// The time per iteration is one whole frame: the chasers' requests plus the
// crowd step (goal < 0.5 ms for 200 agents); also reports heap allocations
// per steady-state frame (goal 0) and the level's navmesh build time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/NavigationSystem.h"

using namespace platform;

namespace {

Vec3 gTarget{};

// What a hunting zombie does with its agent every frame.
class Chaser : public Behaviour {
public:
    NavMeshAgent* agent = nullptr;
    float lastRemaining = 0;
    void Update() override {
        agent->SetDestination(gTarget);
        if (float r = agent->remainingDistance(); r > 0) lastRemaining = r;
    }
};

struct Soup {
    std::vector<Vec3> verts;
    std::vector<int> tris;
    void Box(Vec3 lo, Vec3 hi) {
        const int b = static_cast<int>(verts.size());
        for (int i = 0; i < 8; ++i)
            verts.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        for (const auto& f : faces)
            tris.insert(tris.end(), {b + f[0], b + f[1], b + f[2], b + f[0], b + f[2], b + f[3]});
    }
};

// A floor slab with a ring of broken walls and a few long ones crossing it.
Soup WalledLevel() {
    Soup s;
    s.Box({-50, -0.5f, -50}, {50, 0, 50});
    for (int i = -3; i <= 3; ++i) {
        const float c = static_cast<float>(i) * 13.0f;
        s.Box({c - 4, 0, -30.25f}, {c + 4, 2.5f, -29.75f});
        s.Box({c - 4, 0, 29.75f}, {c + 4, 2.5f, 30.25f});
        s.Box({-30.25f, 0, c - 4}, {-29.75f, 2.5f, c + 4});
        s.Box({29.75f, 0, c - 4}, {30.25f, 2.5f, c + 4});
    }
    s.Box({-20, 0, -10.25f}, {12, 2.5f, -9.75f});
    s.Box({-12, 0, 9.75f}, {20, 2.5f, 10.25f});
    return s;
}

void MoveTarget(double t) {
    gTarget = {static_cast<float>(18.0 * std::cos(t * 0.15)), 0, static_cast<float>(18.0 * std::sin(t * 0.15))};
}

void BM_CrowdChase(benchmark::State& state) {
    FrameLoop::Instance().Reset();
    Log::SetMinimumLevel(LogLevel::Warning);
    InstallNavigation();
    NavigationSystem* nav = NavigationSystem::Get();
    nav->SetCacheDirectory("");
    Scene& scene = *SceneManager::Instance().ReplaceWithEmpty("Bench");
    const Soup level = WalledLevel();
    const auto buildStart = std::chrono::steady_clock::now();
    nav->BuildNavMesh(scene, "Level", level.verts, level.tris, NavBuildSettings{});
    const double buildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart).count();

    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Zombie");
        go->transform()->SetPosition(
            {-45.0f + static_cast<float>(i % 20) * 4.7f, 0, -45.0f + static_cast<float>(i / 20) * 9.0f});
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->speed = 2.5f + static_cast<float>(i % 5) * 0.2f;
        go->AddComponent<Chaser>()->agent = agent;
    }
    NavWorld& world = NavWorld::For(scene);
    double t = 0;
    for (int i = 0; i < 600; ++i) {  // paths settle, the crowd bunches up
        MoveTarget(t += 1.0 / 60);
        FrameLoop::Instance().Step(1.0f / 60);
    }

    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        MoveTarget(t += 1.0 / 60);
        FrameLoop::Instance().Step(1.0f / 60);  // the chasers ask, the crowd moves
        ++frames;
    }
    const long long allocs = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
    state.counters["agents_on_mesh"] = world.AgentCount();
    state.counters["build_ms"] = buildMs;
    FrameLoop::Instance().Reset();
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_CrowdChase)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
