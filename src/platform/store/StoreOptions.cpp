/*
 * Fills the store's options from the environment, leaving the other fields at their defaults.
 */
#include "platform/store/StoreOptions.h"

#include <cstdlib>

namespace platform {

StoreOptions StoreOptions::FromEnvironment() {
    StoreOptions options;
    if (const char* key = std::getenv("EMBERLINE_STORE_KEY")) options.hmacKey = key;
    return options;
}

}  // namespace platform
