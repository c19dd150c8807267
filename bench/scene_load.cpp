// Loading the game scene headless: every level with its navmesh, the HUD and
// the controller (goal under 300 ms), and the menu scene for comparison;
// each of these starts from a fresh engine with no navmesh and no parsed
// scene file kept in memory and the disk cache off, so every navmesh is
// built and every file parsed.
// BM_ReloadGameScene is what a death or a trip to the menu and back costs in a
// running game: the game scene loaded again and its first frame, with every
// navmesh and the parsed scene reused from memory (goal: at most 100 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/BalanceSettings.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/assets/SceneDocument.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/net/NetworkReachability.h"
#include "platform/physics/Physics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/UISystem.h"

using namespace platform;

namespace {

void LoadScene(benchmark::State& state, const char* name) {
    Log::SetMinimumLevel(LogLevel::Warning);
    StoreOptions o;
    o.inMemory = true;
    auto store = KeyValueStore::Open("", o);
    SecureStore secure(*store, "bench");
    KeyValueStore::SetCurrent(store.get());
    SecureStore::SetCurrent(&secure);
    NetworkReachability::Override(Reachability::None);
    game::BalanceSettings::ResetForTests();
    game::BalanceSettings::GetSettings();
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FrameLoop::Instance().Reset();
        SceneFiles::ForgetParsed();
        InstallSceneLoader();
        InstallPhysics();
        InstallUI();
        InstallNavigation();
        NavigationSystem::Get()->SetCacheDirectory("");
        InstallAnimation();
        InstallAudio(false);
        state.ResumeTiming();
        if (!SceneManager::Instance().LoadSceneNow(name)) state.SkipWithError("the scene did not load");
        objects = SceneManager::Instance().activeScene()->ObjectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
    FrameLoop::Instance().Reset();
    SecureStore::SetCurrent(nullptr);
    KeyValueStore::SetCurrent(nullptr);
}

void BM_LoadGameScene(benchmark::State& state) { LoadScene(state, "GameScene"); }
void BM_LoadMenuScene(benchmark::State& state) { LoadScene(state, "MenuScene"); }
// The running game loads its scene again: by the death window (game scene
// to game scene) or through the menu (`from` is "MenuScene").
void Reload(benchmark::State& state, const char* from) {
    Log::SetMinimumLevel(LogLevel::Warning);
    StoreOptions o;
    o.inMemory = true;
    auto store = KeyValueStore::Open("", o);
    SecureStore secure(*store, "bench");
    KeyValueStore::SetCurrent(store.get());
    SecureStore::SetCurrent(&secure);
    NetworkReachability::Override(Reachability::None);
    game::BalanceSettings::ResetForTests();
    game::BalanceSettings::GetSettings();
    FrameLoop::Instance().Reset();
    InstallSceneLoader();
    InstallPhysics();
    InstallUI();
    InstallNavigation();
    NavigationSystem::Get()->SetCacheDirectory("");
    InstallAnimation();
    InstallAudio(false);
    SceneManager& sm = SceneManager::Instance();
    if (!sm.LoadSceneNow("GameScene")) state.SkipWithError("the scene did not load");
    for (int i = 0; i < 10; ++i) FrameLoop::Instance().Step(1.0f / 60);
    const int builtBefore = NavigationSystem::Get()->counts().built;
    for (auto _ : state) {
        if (from) {
            state.PauseTiming();
            if (!sm.LoadSceneNow(from)) state.SkipWithError("the menu did not load");
            FrameLoop::Instance().Step(1.0f / 60);
            state.ResumeTiming();
        }
        if (!sm.LoadSceneNow("GameScene")) state.SkipWithError("the scene did not load");
        FrameLoop::Instance().Step(1.0f / 60);
    }
    state.counters["navmeshes_built"] = NavigationSystem::Get()->counts().built - builtBefore;
    state.counters["navmeshes_reused"] = NavigationSystem::Get()->counts().reused;
    FrameLoop::Instance().Reset();
    SecureStore::SetCurrent(nullptr);
    KeyValueStore::SetCurrent(nullptr);
}

void BM_ReloadGameScene(benchmark::State& state) { Reload(state, nullptr); }
void BM_ReloadGameSceneThroughMenu(benchmark::State& state) { Reload(state, "MenuScene"); }
BENCHMARK(BM_ReloadGameScene)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReloadGameSceneThroughMenu)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadMenuScene)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
