// What the life behind the main menu costs a frame, headless: the real menu
// scene (five wandering zombies, two barrels, the helicopter, the menu's
// widgets) against the same scene with the backdrop's life taken out; the
// difference, backdrop_us, is the backdrop's share (goal: under 0.3 ms).
// Also reported: heap allocations per steady-state frame of the full scene.
// One iteration is one whole frame of the frame loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/BalanceSettings.h"
#include "core/GameplaySettings.h"
#include "core/LoadingScene.h"
#include "localization/Translate.h"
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
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/UISystem.h"
#include "services/AdvertismentManager.h"
#include "services/PromoSDK.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

void RunMenu(benchmark::State& state, bool backdrop) {
    Log::SetMinimumLevel(LogLevel::Error);
    StoreOptions o;
    o.inMemory = true;
    auto store = KeyValueStore::Open("", o);
    SecureStore secure(*store, "bench");
    KeyValueStore::SetCurrent(store.get());
    SecureStore::SetCurrent(&secure);
    NetworkReachability::Override(Reachability::None);
    game::BalanceSettings::ResetForTests();
    game::LoadingScene::_isInitialized = false;
    game::AdvertismentManager::isInitialized = false;
    game::Translate::_isInitialized = false;
    game::GameplaySettings::_isInitialized = false;
    game::PromoSDK::_instance = nullptr;
    FrameLoop::Instance().Reset();
    Random::Seed(7);
    InstallSceneLoader();
    InstallServices();
    InstallPhysics();
    InstallUI();
    InstallNavigation();
    InstallAnimation();
    InstallAudio(false);
    InstallRender(false);
    if (!SceneManager::Instance().LoadSceneNow("MenuScene")) {
        state.SkipWithError("the menu scene did not load");
        return;
    }
    if (!backdrop) {
        for (const char* name : {"MenuZombie_1", "MenuZombie_2", "MenuZombie_3", "MenuZombie_4", "MenuZombie_5",
                                 "MenuBarrel_1", "MenuBarrel_2", "Helicopter", "MenuTouch"})
            if (GameObject* g = GameObject::Find(name)) Destroy(g);
    }
    // Past the panels' slide-in and the first decisions; the helicopter is still on its way.
    for (int i = 0; i < 240; ++i) FrameLoop::Instance().Step(kDt);
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        FrameLoop::Instance().Step(kDt);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    FrameLoop::Instance().Reset();
    SecureStore::SetCurrent(nullptr);
    KeyValueStore::SetCurrent(nullptr);
    NetworkReachability::Override(std::nullopt);
}

void BM_MenuFrameWithBackdrop(benchmark::State& state) { RunMenu(state, true); }
void BM_MenuFrameWithoutBackdrop(benchmark::State& state) { RunMenu(state, false); }

// Same number of frames for both (the helicopter must still be flying at the end).
BENCHMARK(BM_MenuFrameWithoutBackdrop)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MenuFrameWithBackdrop)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

// Keeps the least frame cost of each benchmark for the closing line.
class MinReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> least;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name == "min") least[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MinReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto with = reporter.least.find("BM_MenuFrameWithBackdrop");
    const auto without = reporter.least.find("BM_MenuFrameWithoutBackdrop");
    if (with != reporter.least.end() && without != reporter.least.end())
        std::printf("backdrop_us %.1f (least frame %.1f us with the backdrop, %.1f us without; goal under 300)\n",
                    with->second - without->second, with->second, without->second);
    benchmark::Shutdown();
    return 0;
}
