// Physics queries against a level of 2 000 static boxes: 200 rays and 200
// sphere casts per frame (goal: under 0.3 ms together), and the allocations
// of a steady frame with those queries, the fixed step and a few resting
// bodies (goal: 0). Bullet's own allocations are counted too.
#include <benchmark/benchmark.h>

#include <bullet/LinearMath/btAlignedAllocator.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

void* CountedAlloc(size_t size) {
    bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* p) { std::free(p); }

struct Query {
    Vec3 origin, dir;
};

// Per-frame queries, as weapons, zombies and pickups make them.
class QueryMaker : public Behaviour {
public:
    const std::vector<Query>* queries = nullptr;
    int hits = 0;
    void Update() override {
        RaycastHit hit;
        for (const Query& q : *queries) {
            if (Physics::Raycast(q.origin, q.dir, hit, 100.0f, Physics::kDefaultRaycastLayers)) ++hits;
            if (Physics::SphereCast(q.origin, 0.4f, q.dir, hit, 100.0f, Physics::kDefaultRaycastLayers)) ++hits;
        }
    }
};

// Walks its object around a circle, as a kinematic zombie body would move.
class Walker : public Behaviour {
public:
    Vec3 centre{};
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        transform()->SetPosition(centre + Vec3{std::cos(phase) * 3, 1, std::sin(phase) * 3});
    }
};

// A 100 m x 100 m level: a floor and 2 000 crates, walls and pillars.
void BuildLevel() {
    FrameLoop::Instance().Reset();
    InstallPhysics();
    Random::Seed(7);
    GameObject* level = GameObject::Create("Level");
    auto* floor = GameObject::Create("Floor", level->transform())->AddComponent<BoxCollider>();
    floor->size = {100, 1, 100};
    floor->transform()->SetLocalPosition({0, -0.5f, 0});
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("Crate", level->transform());
        go->transform()->SetLocalPosition(
            {Random::Range(-50.0f, 50.0f), Random::Range(0.0f, 3.0f), Random::Range(-50.0f, 50.0f)});
        go->transform()->SetLocalEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        go->AddComponent<BoxCollider>()->size = {Random::Range(0.3f, 3.0f), Random::Range(0.3f, 3.0f),
                                                 Random::Range(0.3f, 3.0f)};
    }
}

std::vector<Query> MakeQueries() {
    std::vector<Query> out;
    for (int i = 0; i < 200; ++i) {
        Vec3 origin{Random::Range(-45.0f, 45.0f), 1.6f, Random::Range(-45.0f, 45.0f)};
        Vec3 dir{Random::Range(-1.0f, 1.0f), Random::Range(-0.3f, 0.1f), Random::Range(-1.0f, 1.0f)};
        out.push_back({origin, dir.Normalized()});
    }
    return out;
}

}  // namespace

static void BM_RaysAndSphereCasts(benchmark::State& state) {
    BuildLevel();
    const std::vector<Query> queries = MakeQueries();
    FrameLoop::Instance().Step(0.02f);  // builds the world
    RaycastHit hit;
    int hits = 0;
    const long long before = bench::Allocations();
    for (auto _ : state) {
        for (const Query& q : queries) {
            hits += Physics::Raycast(q.origin, q.dir, hit, 100.0f, Physics::kDefaultRaycastLayers);
            hits += Physics::SphereCast(q.origin, 0.4f, q.dir, hit, 100.0f, Physics::kDefaultRaycastLayers);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                       static_cast<double>(state.iterations()));
    state.counters["hit%"] = 100.0 * hits / (400.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaysAndSphereCasts)->Unit(benchmark::kMillisecond);

// A whole frame: one fixed step (2 000 statics synced, 40 kinematic bodies
// walking, ten bodies resting), then the queries.
static void BM_SteadyFrameWithQueries(benchmark::State& state) {
    BuildLevel();
    const std::vector<Query> queries = MakeQueries();
    for (int i = 0; i < 10; ++i) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({60.0f + 2.0f * static_cast<float>(i), 3, 0});
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 40; ++i) {  // kinematic bodies on the move among the crates
        GameObject* z = GameObject::Create("Walker");
        auto* w = z->AddComponent<Walker>();
        w->centre = {Random::Range(-40.0f, 40.0f), 0, Random::Range(-40.0f, 40.0f)};
        w->phase = Random::Range(0.0f, 6.0f);
        z->AddComponent<CapsuleCollider>();
        z->AddComponent<Rigidbody>()->SetKinematic(true);
    }
    auto* floor = GameObject::Create("Yard")->AddComponent<BoxCollider>();
    floor->size = {40, 1, 40};
    floor->transform()->SetPosition({70, -0.5f, 0});
    GameObject::Create("Queries")->AddComponent<QueryMaker>()->queries = &queries;
    for (int i = 0; i < 300; ++i) FrameLoop::Instance().Step(0.02f);  // settle
    const long long before = bench::Allocations();
    for (auto _ : state) FrameLoop::Instance().Step(0.02f);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SteadyFrameWithQueries)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
