// Frame cost of a combat level by the number of living zombies hunting the
// player: the real zombie prefabs with navigation, animation, behaviour,
// health, physics and visibility, all in one frame of the frame loop. The
// player walks a circle around the hall so the zombies keep chasing, turning
// and striking. One iteration is one whole frame (goals: under 1.5 ms with
// 200 zombies and 2.5 ms with 400 on one core). Also reported: heap
// allocations per steady-state frame (goal 0 at every size), and the ratios
// cost(200) / cost(50) (goal at most 4.2) and cost(400) / cost(200) (goal at
// most 2.1); the time is noisy on a shared machine, so the ratios are
// judged in instructions (below).
// Each size runs five times (BENCH_REPEATS), the runs of all sizes shuffled together, so a
// busy minute of the machine falls on some runs of every size rather than
// on all runs of one: best_us is the least cost per frame so far and the
// ratio is that of the least costs, which a busy machine disturbs least.
// The lines printed at the end give the least costs over all runs and
// their ratio.
// The same runs without the render system (visibility:0) show what the
// zombies themselves cost, apart from the visibility pass; with no pass
// nothing is culled either, so every zombie moves its bones every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "combat/DamageManager.h"
#include "combat/SmartZombieAI.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/fx/FilmGrain.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Every size measures the same frames of the same run (a horde grows
// denser as it closes in, so frames later on cost more); BENCH_FRAMES sets
// how many.
int MeasuredFrames() {
    const char* env = std::getenv("BENCH_FRAMES");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 1200;
}

// Runs per size; BENCH_REPEATS sets how many (1 for an instruction count).
int Repeats() {
    const char* env = std::getenv("BENCH_REPEATS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 5;
}
// The least cost per frame of each (zombie count, visibility) over the
// repetitions so far: on a shared machine the least is the one others'
// load disturbed least, so ratios of the least costs are the steadiest.
std::map<std::pair<int, int>, double> gBestSecondsPerFrame;

struct Level {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<SecureStore> secure;
    GameObject* player = nullptr;
    std::vector<game::DamageManager*> zombies;
};

void Wall(Vec3 centre, Vec3 size) {
    GameObject* w = GameObject::Create("Wall");
    w->transform()->SetPosition(centre);
    w->AddComponent<BoxCollider>()->size = size;
}

// A 100 m yard with a broken ring of walls around the hall in its middle.
void BuildLevel(Level& level, int zombieCount, bool visibility) {
    FrameLoop::Instance().Reset();
    Log::SetMinimumLevel(LogLevel::Error);
    Random::Seed(7);
    StoreOptions o;
    o.inMemory = true;
    level.store = KeyValueStore::Open("", o);
    level.secure = std::make_unique<SecureStore>(*level.store, "bench-secret");
    KeyValueStore::SetCurrent(level.store.get());
    SecureStore::SetCurrent(level.secure.get());
    InstallPhysics();
    InstallNavigation();
    NavigationSystem::Get()->SetCacheDirectory("");
    InstallAnimation();
    InstallAudio(false);
    AudioClips::SynthesizeBuiltIns();  // the warm-up worker's clips are all made before the frames are counted
    if (visibility) InstallRender(false);
    Scene& scene = *SceneManager::Instance().ReplaceWithEmpty("ZombieBench");
    NavWorld::For(scene).maxAgentsPerCrowd = std::max(256, zombieCount + 16);  // the whole horde walks one hall

    Wall({0, -0.5f, 0}, {100, 1, 100});
    for (int i = -3; i <= 3; ++i) {
        const float c = static_cast<float>(i) * 9.0f;
        Wall({c, 1.25f, -25}, {6, 2.5f, 0.5f});
        Wall({c, 1.25f, 25}, {6, 2.5f, 0.5f});
        Wall({-25, 1.25f, c}, {0.5f, 2.5f, 6});
        Wall({25, 1.25f, c}, {0.5f, 2.5f, 6});
    }
    NavigationSystem::Get()->RebuildScene(scene);

    // The HUD and the player, as the game scene has them.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject::Create("RedScreen", canvas->transform())->AddComponent<WidgetGroup>();
    GameObject::Create("DirtScreen", canvas->transform())->AddComponent<WidgetGroup>()->SetAlpha(0);
    GameObject::Create("AddPosition", canvas->transform());
    GameObject* money = GameObject::Create("AddMoneyText", canvas->transform());
    money->AddComponent<Text>();
    money->SetActive(false);
    level.player = GameObject::Create("Player");
    level.player->tag = "Player";
    auto* capsule = level.player->AddComponent<CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.4f;
    auto* body = level.player->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    level.player->SetActive(false);
    auto* health = level.player->AddComponent<game::DamageManager>();
    health->isPlayer = true;
    health->HP = 1e9f;  // the player outlives the benchmark
    GameObject* camera = GameObject::Create("MainCamera", level.player->transform());
    camera->tag = "MainCamera";
    camera->transform()->SetLocalPosition({0, 1.6f, 0});
    camera->AddComponent<Camera>();
    camera->AddComponent<FilmGrain>()->SetEnabled(false);
    GameObject::Create("ItemsCamera", level.player->transform());
    level.player->SetActive(true);

    const char* kinds[] = {"zombie_walker",    "zombie_shambler", "zombie_runner",
                           "zombie_radiation", "zombie_crawler",  "zombie_dirt"};
    for (int i = 0; i < zombieCount; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;  // golden-angle spiral over the yard
        const float radius = 8.0f + 22.0f * std::sqrt(static_cast<float>(i + 1) / static_cast<float>(zombieCount));
        const Vec3 at{radius * std::cos(angle), 0, radius * std::sin(angle)};
        GameObject* z = Prefabs::Instantiate(kinds[i % 6], at, Quat::Identity());
        auto* zombie = z->GetComponent<game::DamageManager>();
        zombie->RestartZombie();
        z->GetComponent<game::SmartZombieAI>()->isHumanTarget = true;
        level.zombies.push_back(zombie);
    }
}

void MovePlayer(GameObject* player, double t) {
    const float a = static_cast<float>(t * 0.12);
    const Vec3 p{8.0f * std::cos(a), 0, 8.0f * std::sin(a)};
    player->transform()->SetPositionAndRotation(p, Quat::Euler(0, -a * kRad2Deg, 0));
}

// One measured frame, a function of its own so that an instruction count
// can be taken of the very frames that are timed (not the building of the
// level, nor the settling frames):
//   BENCH_REPEATS=1 valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*'
//       build/bench/bench_zombies --benchmark_filter=zombies:200/visibility:1
// counts the 1200 measured frames (BENCH_FRAMES; divide "Collected" by it).
// scripts/bench-instructions.sh does it for 50, 200 and 400 zombies and
// prints the ratios.
[[gnu::noinline]] void MeasuredFrame(GameObject* player, double t) {
    MovePlayer(player, t);
    FrameLoop::Instance().Step(kDt);
}

void BM_HuntingZombies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int visibility = static_cast<int>(state.range(1));
    Level level;
    BuildLevel(level, count, visibility != 0);
    double t = 0;
    // The settling frames run outside MeasuredFrame: neither their time nor
    // their instructions are counted (the zombies start, paths settle, the
    // first blows land, buffers grow).
    for (int i = 0; i < 600; ++i) {
        MovePlayer(level.player, t += kDt);
        FrameLoop::Instance().Step(kDt);
    }

    const long long allocsBefore = bench::Allocations();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        MeasuredFrame(level.player, t += kDt);
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long allocs = bench::Allocations() - allocsBefore;

    int hunting = 0, alive = 0;
    for (game::DamageManager* z : level.zombies) {
        if (!z->gameObject()->activeSelf() || z->isDead) continue;
        ++alive;
        if (z->GetComponent<game::SmartZombieAI>()->isHumanTarget) ++hunting;
    }
    const double perFrame = frames ? seconds / static_cast<double>(frames) : 0;
    auto [best, first] = gBestSecondsPerFrame.try_emplace({count, visibility}, perFrame);
    if (!first && perFrame < best->second) best->second = perFrame;
    state.counters["best_us"] = best->second * 1e6;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
    state.counters["alive"] = alive;
    state.counters["hunting"] = hunting;
    if (const auto base = gBestSecondsPerFrame.find({50, visibility});
        count == 200 && base != gBestSecondsPerFrame.end() && base->second > 0)
        state.counters["cost200_over_cost50"] = best->second / base->second;
    if (const auto base = gBestSecondsPerFrame.find({200, visibility});
        count == 400 && base != gBestSecondsPerFrame.end() && base->second > 0)
        state.counters["cost400_over_cost200"] = best->second / base->second;

    FrameLoop::Instance().Reset();
    SecureStore::SetCurrent(nullptr);
    KeyValueStore::SetCurrent(nullptr);
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_HuntingZombies)
    ->ArgNames({"zombies", "visibility"})
    ->Args({50, 1})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Args({400, 1})
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({400, 0})
    ->Iterations(MeasuredFrames())
    ->Repetitions(Repeats())
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// Google Benchmark's own main, with the runs shuffled unless told otherwise.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    bool interleavingSet = false;
    for (int i = 1; i < argc; ++i)
        interleavingSet |= std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    static char shuffle[] = "--benchmark_enable_random_interleaving=true";
    if (!interleavingSet) args.insert(args.begin() + 1, shuffle);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (int visibility : {1, 0}) {
        auto best = [&](int count) {
            const auto it = gBestSecondsPerFrame.find({count, visibility});
            return it == gBestSecondsPerFrame.end() ? 0.0 : it->second * 1e6;
        };
        if (best(50) <= 0 || best(200) <= 0) continue;
        std::printf(
            "least cost per frame, visibility %d: 50 zombies %.0f us, 100 zombies %.0f us, "
            "200 zombies %.0f us, 400 zombies %.0f us; cost(200)/cost(50) %.2f, cost(400)/cost(200) %.2f\n",
            visibility, best(50), best(100), best(200), best(400), best(200) / best(50), best(400) / best(200));
    }
    benchmark::Shutdown();
    return 0;
}
