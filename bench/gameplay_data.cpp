// Text lookups (goal < 20 ns, 0 allocations per call) and the balance load
// from the shipped copy (goal < 5 ms).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "core/BalanceSettings.h"
#include "localization/MultiLanguages.h"
#include "platform/net/NetworkReachability.h"

namespace {

void BM_TextLookup(benchmark::State& state) {
    game::MultiLanguages::SetLanguage(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(game::MultiLanguages::START_GAME());  // the catalogue is built once
    const long long before = bench::Allocations();
    long long calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::MultiLanguages::SPAWN_MESSAGE().data());
        benchmark::DoNotOptimize(game::MultiLanguages::TUTORIAL_11().data());
        // Each iteration makes two lookups, so the time reported per iteration covers both, while
        // allocs_per_call is divided down to one.
        calls += 2;
    }
    state.counters["allocs_per_call"] = calls ? double(bench::Allocations() - before) / double(calls) : 0;
    // The language is shared by the whole process, so it is put back to 0 for the benchmarks that
    // follow and do not choose one.
    game::MultiLanguages::SetLanguage(0);
}
BENCHMARK(BM_TextLookup)->Arg(0)->Arg(1)->Arg(7);

void BM_TextLookupByKey(benchmark::State& state) {
    // An untimed first lookup keeps one-time setup out of the loop.
    benchmark::DoNotOptimize(game::MultiLanguages::Text("START_GAME"));
    for (auto _ : state) benchmark::DoNotOptimize(game::MultiLanguages::Text("CAR_TUTORIAL_3"));
}
BENCHMARK(BM_TextLookupByKey);

void BM_BalanceLoadShippedCopy(benchmark::State& state) {
    platform::NetworkReachability::Override(platform::Reachability::None);
    for (auto _ : state) {
        // The reset has to be inside the loop so that every iteration loads the tables anew. Its
        // own cost is therefore part of the measured time.
        game::BalanceSettings::ResetForTests();
        if (!game::BalanceSettings::GetSettings()) state.SkipWithError("the shipped tables did not load");
    }
    // Reads the tables left by the last iteration, showing how much data the timing covers.
    state.SetLabel(std::to_string(game::BalanceSettings::waves.size()) + " wave rows");
}
BENCHMARK(BM_BalanceLoadShippedCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
