// Frame loop overhead: 10 000 active behaviours with an empty Update.
// Reports ns per behaviour per frame (goal < 5 ns) and heap allocations per
// steady-state frame (goal 0).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Timers.h"

using namespace platform;

namespace {
class Empty : public Behaviour {
public:
    void Update() override {}
};

// Update and LateUpdate cancel out, so n is back at its old value after each full frame and cannot
// overflow however long the run is.
class Busy : public Behaviour {
public:
    int n = 0;
    void Update() override { ++n; }
    void LateUpdate() override { --n; }
    // Never finishes: it sleeps 0.5 s, about 30 frames, and loops, so the routines are still alive
    // at the end of the run.
    Routine Tick() {
        for (;;) co_await WaitForSeconds{0.5f};
    }
};

void BM_FrameLoopEmptyUpdate(benchmark::State& state) {
    FrameLoop::Instance().Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("B")->AddComponent<Empty>();
    FrameLoop::Instance().Step(1.0f / 60);  // Start runs once
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        FrameLoop::Instance().Step(1.0f / 60);
        ++frames;
    }
    // Read before the counters are filled in, because adding entries to that map allocates too.
    const long long allocs = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
    // The rate is behaviours updated per second, and the invert flag turns it into seconds per
    // behaviour. With 10000 behaviours, 100 frames in 5 ms make 2e8 per second, shown as 5n.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(double(count) * double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    FrameLoop::Instance().Reset();
}
BENCHMARK(BM_FrameLoopEmptyUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A busier steady state: updates, late updates, routines and timers running.
void BM_FrameLoopSteadyState(benchmark::State& state) {
    FrameLoop::Instance().Reset();
    for (int i = 0; i < 2000; ++i) {
        auto* b = GameObject::Create("B")->AddComponent<Busy>();
        // Of the 2000 objects, every tenth runs a routine (200) and every fiftieth also has a
        // timer (40).
        if (i % 10 == 0) b->StartCoroutine(b->Tick());
        if (i % 50 == 0)
            Timers::Instance().Start(
                b, "t", 0.25f, [] {}, true);
    }
    // 120 steps are two simulated seconds, enough for the 0.5 s waits and 0.25 s timers to come
    // due several times before counting starts.
    for (int i = 0; i < 120; ++i) FrameLoop::Instance().Step(1.0f / 60);
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        FrameLoop::Instance().Step(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(bench::Allocations() - before) / double(frames) : 0;
    FrameLoop::Instance().Reset();
}
BENCHMARK(BM_FrameLoopSteadyState)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
