// A balance document as the configuration server might send it: parsed,
// checked and, when it passes, read into the tables the game plays by. A
// document that passes never yields a value outside the documented ranges.
#include <unistd.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/BalanceDocumentCheck.h"
#include "core/BalanceSettings.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkReachability.h"

using game::BalanceDocumentCheck;
using game::BalanceSettings;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    platform::NetworkReachability::Override(platform::Reachability::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id in the name keeps fuzzers running side by side from overwriting each other's
    // document; being static, the path is built once and reused for every input.
    static const std::string path = "/tmp/emberline-fuzz-balance-" + std::to_string(::getpid()) + ".xml";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // GetSettings runs.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The tables are static and outlive one call, so the reset comes before each new document.
    BalanceSettings::ResetForTests();
    BalanceSettings::SetPackagedPathForTests(path);
    if (!BalanceSettings::GetSettings()) return 0;
    for (const auto& w : BalanceSettings::waves) {
        // A trap kills the process, which the fuzzer records as a crash with this input.
        for (int32_t q : w.zombies)
            if (q < 0 || q > BalanceDocumentCheck::kMaxQuota) __builtin_trap();
        // NaN compares false with both bounds, so only the isfinite test catches it.
        for (float m : {w.moneyMultiplier, w.damageMultiplier, w.healthMultiplier})
            if (!std::isfinite(m) || m < 0 || m > BalanceDocumentCheck::kMaxMultiplier) __builtin_trap();
    }
    for (const auto& i : BalanceSettings::items)
        if (i.priceItem < 0 || i.priceUnit < 0 || i.priceItem > BalanceDocumentCheck::kMaxPrice) __builtin_trap();
    for (const auto& p : BalanceSettings::planks)
        if (p.plankHP < 0 || p.plankPrice < 0) __builtin_trap();
    // Looks up the pairs (-1, -1) to (3, 3), so a negative id is tried too; results are dropped,
    // as only a crash counts.
    for (int id = -1; id < 4; ++id) {
        (void)BalanceSettings::GetZombiesSettings(id, id);
        (void)BalanceSettings::GetMultiplierSettings(id, id);
        (void)BalanceSettings::GetItemsSettings(id, id);
        (void)BalanceSettings::GetPlanksSettings(id, id);
    }
    return 0;
}
