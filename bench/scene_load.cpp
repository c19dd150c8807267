// Loading the game scene headless: every level with its navmesh, the HUD and
// the controller (goal under 300 ms), and the menu scene for comparison.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/BalanceSettings.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/assets/SceneBuilder.h"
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
        InstallSceneLoader();
        InstallPhysics();
        InstallUI();
        InstallNavigation();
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
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadMenuScene)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
