#pragma once
// The JSON value type of scene files, the registry and the console.
#include <nlohmann/json.hpp>

namespace platform {
using Json = nlohmann::json;
}
