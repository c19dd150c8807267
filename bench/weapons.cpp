// Weapons against a crowd: a shotgun's 30 pellets per shot at 10 shots a
// second into 100 real zombies (goal: under 0.3 ms per frame for the shooting
// alone, no allocations per shot once the zombies are hunting), and a chain
// of 20 explosive barrels (goal: no frame over 2 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "combat/ArmControllerScript.h"
#include "combat/DamageManager.h"
#include "combat/ExplosiveBarrelScript.h"
#include "core/BalanceSettings.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/net/NetworkReachability.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A fresh engine with a floor, an in-memory store and the balance tables.
struct World {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<SecureStore> secure;

    World() {
        FrameLoop::Instance().Reset();
        Random::Seed(5);
        Log::SetSink([](LogLevel, std::string_view) {});
        StoreOptions o;
        o.inMemory = true;
        store = KeyValueStore::Open("", o);
        secure = std::make_unique<SecureStore>(*store, "bench-secret");
        KeyValueStore::SetCurrent(store.get());
        SecureStore::SetCurrent(secure.get());
        NetworkReachability::Override(Reachability::None);
        game::BalanceSettings::ResetForTests();
        game::BalanceSettings::GetSettings();
        InstallPhysics();
        InstallNavigation();
        NavigationSystem::Get()->SetCacheDirectory("");
        InstallAnimation();
        InstallAudio(false);
        InstallRender(false);
        SceneManager::Instance().ReplaceWithEmpty("Bench");
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
        NavigationSystem::Get()->RebuildScene(*SceneManager::Instance().activeScene());
    }
    ~World() {
        FrameLoop::Instance().Reset();
        SecureStore::SetCurrent(nullptr);
        KeyValueStore::SetCurrent(nullptr);
        Log::SetSink({});
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().Step(kDt);
    }
};

void BM_ShotgunIntoHundredZombies(benchmark::State& state) {
    World world;
    std::vector<game::DamageManager*> zombies;
    for (int i = 0; i < 100; ++i) {
        const Vec3 at{static_cast<float>(i % 10) * 1.2f - 5.4f, 0, 8.0f + static_cast<float>(i / 10) * 1.5f};
        GameObject* z = Prefabs::Instantiate("zombie_walker", at, Quat::Euler(0, 180, 0));
        auto* health = z->GetComponent<game::DamageManager>();
        health->RestartZombie();
        zombies.push_back(health);
    }
    GameObject* weapon = Prefabs::Instantiate("weapon_shotgun", {0, 1.2f, 0}, Quat::Identity());
    auto* arm = weapon->GetComponent<game::ArmControllerScript>();
    arm->ShootSettings.pellets = 30;
    // Effects go to their pools in the game; here only the hits themselves are timed.
    arm->Templates = {};
    if (state.range(0) == 0) arm->AudioClips.shootSound.clear();  // without the sound player
    World::Frames(2);
    auto shoot = [&] {
        for (auto* z : zombies) z->currentHP = 1e9f;  // nobody dies: every pellet stays a hit
        arm->currentAmmoInMag = 8;
        arm->ShotgunShoot();
    };
    for (int i = 0; i < 20; ++i) shoot();  // warm: the crowd starts hunting, buffers grow
    const long long before = bench::Allocations();
    long long shots = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        shoot();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++shots;
    }
    state.counters["allocs/shot"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(shots);
    // Ten shots a second at 60 frames a second: one shot every sixth frame.
    state.counters["shooting ms/frame"] = seconds * 1000.0 / static_cast<double>(shots) / 6.0;
}
BENCHMARK(BM_ShotgunIntoHundredZombies)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ChainOfTwentyBarrels(benchmark::State& state) {
    double worstMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        Prefabs::Instantiate("explosive_pools", {0, -50, 0}, Quat::Identity());
        std::vector<Ref<GameObject>> row;
        for (int i = 0; i < 20; ++i)
            row.push_back(Prefabs::Instantiate("explosive_barrel", {i * 10.0f, 0.6f, 0}, Quat::Identity()));
        World::Frames(3);
        row[0]->GetComponent<game::ExplosiveBarrelScript>()->explode = true;
        state.ResumeTiming();
        for (int f = 0;
             f < 600 && std::any_of(row.begin(), row.end(), [](const Ref<GameObject>& r) { return bool(r); }); ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            FrameLoop::Instance().Step(kDt);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worstMs = std::max(worstMs, ms);
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["worst frame ms"] = worstMs;
}
BENCHMARK(BM_ChainOfTwentyBarrels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
