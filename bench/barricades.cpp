// Frame cost of a horde held at barricaded windows against the same horde
// hunting freely: 200 real zombies around a walled hall with twelve windows,
// each window with its barrier, its plank place (three slots) and the
// zombies' zone outside. In the "planks:1" run every window holds three
// nailed planks too strong to break within the run, and 60 of the zombies
// (five per window) stand at them beating the planks while the other 140 hunt
// the player in the hall; in "planks:0" the same 60 walk in through the empty
// windows and hunt with the rest. One iteration
// is one whole frame. Goals: planks:1 within 10 % of planks:0
// (planks_over_free, printed at the end from the least costs of the runs),
// and 0 heap allocations per steady frame in both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "barricades/PlankDamage.h"
#include "barricades/PlankPlace.h"
#include "barricades/PlankZombie.h"
#include "combat/DamageManager.h"
#include "combat/SmartZombieAI.h"
#include "core/BalanceSettings.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/fx/FilmGrain.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/net/NetworkReachability.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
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
constexpr int kZombies = 200;
constexpr int kWindows = 12;
constexpr int kPerWindow = 5;
constexpr int kBarrierLayer = 16;
constexpr float kHall = 12.0f;  // half the hall's side
constexpr float kWindowWidth = 1.6f;

int MeasuredFrames() {
    const char* env = std::getenv("BENCH_FRAMES");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 1200;
}
int Repeats() {
    const char* env = std::getenv("BENCH_REPEATS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 5;
}
std::map<int, double> gBestSecondsPerFrame;  // by planks 0/1

struct Level {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<SecureStore> secure;
    GameObject* player = nullptr;
    std::vector<game::DamageManager*> zombies;
    std::vector<game::PlankDamage*> planks;
    double plankDamage = 0;  // every blow the planks took while measured
};

void Wall(Vec3 centre, Vec3 size) {
    GameObject* w = GameObject::Create("Wall");
    w->transform()->SetPosition(centre);
    w->AddComponent<BoxCollider>()->size = size;
}

// One window: `at` on the wall line, `out` the outward normal. Returns where
// its five zombies stand, facing in.
std::vector<std::pair<Vec3, Quat>> Window(Level& level, int index, Vec3 at, Vec3 out, bool nailed) {
    const Quat facingOut = Quat::LookRotation(out);
    GameObject* marker = GameObject::Create("Window_" + std::to_string(index));
    marker->transform()->SetPositionAndRotation(at + Vec3{0, 1.2f, 0}, facingOut);
    GameObject* barrier = GameObject::Create("Barrier", marker->transform());
    barrier->tag = "Door";
    barrier->layer = kBarrierLayer;
    barrier->AddComponent<BoxCollider>()->size = {kWindowWidth, 2.0f, 0.2f};

    GameObject* placeObject = GameObject::Create("PlankPlace", marker->transform());
    auto* inside = placeObject->AddComponent<BoxCollider>();
    inside->isTrigger = true;
    inside->size = {kWindowWidth + 1.2f, 2.2f, 1.7f};
    inside->center = {0, 0, -1.0f};
    auto* place = placeObject->AddComponent<game::PlankPlace>();
    place->placeIndex = 100 + index;
    for (int s = 0; s < 3; ++s) {
        GameObject* slot = GameObject::Create("Slot_" + std::to_string(s + 1), placeObject->transform());
        slot->transform()->SetLocalPosition({0, 0.6f - 0.6f * static_cast<float>(s), -0.21f});
        place->plankPlaces.push_back({slot, nailed});
        if (!nailed) continue;
        GameObject* plank = GameObject::Create("Plank_4", slot->transform());
        plank->tag = "Plank";
        plank->transform()->SetLocalScale({2.3f, 0.26f, 0.05f});
        plank->AddComponent<MeshCollider>()->mesh = "box";  // as the kinds in the game scene
        auto* d = plank->AddComponent<game::PlankDamage>();
        d->plankID = 4;
        d->indexPlace = place->placeIndex;
        d->indexPlank = s;
        d->onPlace = true;
        level.planks.push_back(d);
    }
    GameObject* zone = GameObject::Create("PlankZombie", marker->transform());
    auto* outside = zone->AddComponent<BoxCollider>();
    outside->isTrigger = true;
    // A slab at the zombies' feet, as in the game scene: it meets a zombie's
    // capsule and shins, not every bone of a horde that stands in it.
    outside->size = {kWindowWidth + 0.4f, 0.4f, 0.8f};
    outside->center = {0, 0.25f - 1.2f, 0.55f};
    zone->AddComponent<game::PlankZombie>()->plankPlace = place;

    std::vector<std::pair<Vec3, Quat>> spots;
    const Vec3 side = Cross(Vec3::Up(), out);
    for (int z = 0; z < kPerWindow; ++z) {
        const float across = (static_cast<float>(z % 3) - 1.0f) * 0.6f;
        const float away = 0.75f + 0.7f * static_cast<float>(z / 3);
        spots.push_back({at + out * away + side * across, Quat::LookRotation(-out)});
    }
    return spots;
}

void BuildLevel(Level& level, bool nailed) {
    FrameLoop::Instance().Reset();
    Log::SetMinimumLevel(LogLevel::Error);
    Random::Seed(7);
    StoreOptions o;
    o.inMemory = true;
    level.store = KeyValueStore::Open("", o);
    level.secure = std::make_unique<SecureStore>(*level.store, "bench-secret");
    KeyValueStore::SetCurrent(level.store.get());
    SecureStore::SetCurrent(level.secure.get());
    game::BalanceSettings::ResetForTests();
    NetworkReachability::Override(Reachability::None);
    game::BalanceSettings::GetSettings();  // the packaged tables: the planks' health
    InstallPhysics();
    for (int l = 0; l < 32; ++l) Physics::IgnoreLayerCollision(kBarrierLayer, l);
    InstallNavigation();
    NavigationSystem::Get()->SetCacheDirectory("");
    InstallAnimation();
    InstallAudio(false);
    InstallRender(false);
    Scene& scene = *SceneManager::Instance().ReplaceWithEmpty("BarricadeBench");

    // A square hall, three windows in each wall (the barriers stay out of the navmesh).
    Wall({0, -0.5f, 0}, {100, 1, 100});
    auto wallAlong = [&](bool alongX, float fixed, float a0, float a1) {
        const float c = (a0 + a1) / 2, len = a1 - a0;
        if (alongX)
            Wall({c, 1.25f, fixed}, {len, 2.5f, 0.3f});
        else
            Wall({fixed, 1.25f, c}, {0.3f, 2.5f, len});
    };
    for (float fixed : {-kHall, kHall}) {
        for (bool alongX : {true, false}) {
            wallAlong(alongX, fixed, -kHall, -4.0f - kWindowWidth / 2);
            wallAlong(alongX, fixed, -4.0f + kWindowWidth / 2, -kWindowWidth / 2);
            wallAlong(alongX, fixed, kWindowWidth / 2, 4.0f - kWindowWidth / 2);
            wallAlong(alongX, fixed, 4.0f + kWindowWidth / 2, kHall);
        }
    }
    NavigationSystem::Get()->RebuildScene(scene);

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
    level.player->AddComponent<Rigidbody>()->SetKinematic(true);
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

    std::vector<std::pair<Vec3, Quat>> spots;
    int index = 0;
    for (float w : {-4.0f, 0.0f, 4.0f}) {
        const std::pair<Vec3, Vec3> walls[] = {{{w, 0, -kHall}, {0, 0, -1}},
                                               {{w, 0, kHall}, {0, 0, 1}},
                                               {{-kHall, 0, w}, {-1, 0, 0}},
                                               {{kHall, 0, w}, {1, 0, 0}}};
        for (const auto& [at, out] : walls)
            for (const auto& spot : Window(level, index++, at, out, nailed)) spots.push_back(spot);
    }

    const char* kinds[] = {"zombie_walker", "zombie_shambler", "zombie_runner", "zombie_radiation"};
    for (int i = 0; i < kZombies; ++i) {
        Vec3 at;
        Quat facing = Quat::Identity();
        if (i < kWindows * kPerWindow) {
            at = spots[static_cast<size_t>(i)].first;
            facing = spots[static_cast<size_t>(i)].second;
        } else {
            // The rest are in the hall already, hunting the player: a golden-angle spiral.
            const float angle = static_cast<float>(i) * 2.39996f;
            const float radius = 3.0f + 8.0f * std::sqrt(static_cast<float>(i + 1) / kZombies);
            at = {radius * std::cos(angle), 0, radius * std::sin(angle)};
        }
        GameObject* z = Prefabs::Instantiate(kinds[i % 4], at, facing);
        auto* zombie = z->GetComponent<game::DamageManager>();
        zombie->RestartZombie();
        z->GetComponent<game::SmartZombieAI>()->isHumanTarget = true;
        level.zombies.push_back(zombie);
    }
}

void MovePlayer(GameObject* player, double t) {
    // A slow circle in the middle of the hall, out of reach through the windows.
    const float a = static_cast<float>(t * 0.12);
    player->transform()->SetPositionAndRotation({4.0f * std::cos(a), 0, 4.0f * std::sin(a)},
                                                Quat::Euler(0, -a * kRad2Deg, 0));
}

[[gnu::noinline]] void MeasuredFrame(Level& level, double t) {
    MovePlayer(level.player, t);
    // Planks that never break: the run measures the beating, not the climbing in.
    for (game::PlankDamage* p : level.planks) {
        level.plankDamage += 1e6 - static_cast<double>(p->currentHP);
        p->currentHP = 1e6f;
    }
    FrameLoop::Instance().Step(kDt);
}

void BM_BarricadedHorde(benchmark::State& state) {
    const bool nailed = state.range(0) != 0;
    Level level;
    BuildLevel(level, nailed);
    double t = 0;
    for (int i = 0; i < 600; ++i) MeasuredFrame(level, t += kDt);  // the horde arrives, the first blows land
    level.plankDamage = 0;

    const long long allocsBefore = bench::Allocations();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        MeasuredFrame(level, t += kDt);
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long allocs = bench::Allocations() - allocsBefore;

    int atPlanks = 0;
    for (game::DamageManager* z : level.zombies)
        if (z->gameObject()->activeSelf() && !z->isDead && !z->GetComponent<game::SmartZombieAI>()->isPlayerHit)
            ++atPlanks;
    const double perFrame = frames ? seconds / static_cast<double>(frames) : 0;
    auto [best, first] = gBestSecondsPerFrame.try_emplace(nailed ? 1 : 0, perFrame);
    if (!first && perFrame < best->second) best->second = perFrame;
    state.counters["best_us"] = best->second * 1e6;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
    state.counters["at_planks"] = atPlanks;
    state.counters["plank_damage"] = level.plankDamage;

    FrameLoop::Instance().Reset();
    game::BalanceSettings::ResetForTests();
    NetworkReachability::Override(std::nullopt);
    SecureStore::SetCurrent(nullptr);
    KeyValueStore::SetCurrent(nullptr);
    Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_BarricadedHorde)
    ->ArgNames({"planks"})
    ->Args({0})
    ->Args({1})
    ->Iterations(MeasuredFrames())
    ->Repetitions(Repeats())
    ->Unit(benchmark::kMicrosecond);

}  // namespace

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
    if (gBestSecondsPerFrame.count(0) && gBestSecondsPerFrame.count(1) && gBestSecondsPerFrame[0] > 0)
        std::printf("least cost per frame: hunting freely %.0f us, 60 at the planks %.0f us; planks_over_free %.2f\n",
                    gBestSecondsPerFrame[0] * 1e6, gBestSecondsPerFrame[1] * 1e6,
                    gBestSecondsPerFrame[1] / gBestSecondsPerFrame[0]);
    benchmark::Shutdown();
    return 0;
}
