#pragma once
// How a store is opened. The check-entry secret is a setting, never a constant
// in the code: the app fills it from --store-key or EMBERLINE_STORE_KEY.
#include <string>

namespace platform {

struct StoreOptions {
    std::string hmacKey;      // secret for check entries; empty: the per-install key file beside the store
    bool inMemory = false;    // tools and tests: nothing touches the disk
    int busyTimeoutMs = 100;  // how long a commit waits for another process holding the file

    // Options with hmacKey taken from EMBERLINE_STORE_KEY (empty when unset).
    static StoreOptions FromEnvironment();
};

}  // namespace platform
