// The store's two costs that matter per frame: landing a busy frame's writes
// (100 verified writes, one commit; goal under 1 ms) and reading an entry
// from memory (goal under 100 ns).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"

namespace {

using namespace platform;

// A fresh store file under /tmp, removed when the benchmark ends.
struct BenchStore {
    BenchStore() {
        dir = "/tmp/emberline-bench-store-" + std::to_string(::getpid());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        StoreOptions options;
        options.hmacKey = "bench-only-secret";
        store = KeyValueStore::Open(dir + "/store.db", options);
        secure = SecureStore::Open(*store, options);
        for (int i = 0; i < 100; ++i) keys.push_back("CurrentAmmoInMag" + std::to_string(i));
    }
    ~BenchStore() {
        secure.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<SecureStore> secure;
    std::vector<std::string> keys;
};

void BM_HundredVerifiedWritesThenCommit(benchmark::State& state) {
    BenchStore b;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (size_t i = 0; i < b.keys.size(); ++i) b.secure->SetInt(b.keys[i], round * 1000 + int(i));
        benchmark::DoNotOptimize(b.store->Commit());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredVerifiedWritesThenCommit)->Unit(benchmark::kMicrosecond);

// The commit alone, with the 100 verified writes made outside the timing.
void BM_CommitOfHundredVerifiedWrites(benchmark::State& state) {
    BenchStore b;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (size_t i = 0; i < b.keys.size(); ++i) b.secure->SetInt(b.keys[i], round * 1000 + int(i));
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.store->Commit());
    }
}
BENCHMARK(BM_CommitOfHundredVerifiedWrites)->Unit(benchmark::kMicrosecond);

void BM_ReadIntFromMemory(benchmark::State& state) {
    BenchStore b;
    for (size_t i = 0; i < b.keys.size(); ++i) b.secure->SetInt(b.keys[i], int(i));
    b.store->Commit();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.secure->GetInt(b.keys[i]));
        i = (i + 1) % b.keys.size();
    }
}
BENCHMARK(BM_ReadIntFromMemory);

void BM_ReadBoolAndPresenceFromMemory(benchmark::State& state) {
    BenchStore b;
    b.secure->SetBool("NeedTutorial", true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.secure->GetBool("NeedTutorial"));
        benchmark::DoNotOptimize(b.store->HasKey("WeaponID31"));
    }
}
BENCHMARK(BM_ReadBoolAndPresenceFromMemory);

}  // namespace

BENCHMARK_MAIN();
