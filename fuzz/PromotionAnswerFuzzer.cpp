// A promotion server's answer: any bytes through the depth-limited JSON
// reader. What it accepts is never nested past the limit, and copying,
// printing and comparing the value (what readers of the answer do) is safe.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/JsonParse.h"
#include "services/PromoSDK.h"

using platform::Json;

namespace {
// Deepest nesting of a value, walked without recursion.
int DepthOf(const Json& root) {
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> todo{{&root, 0}};
    while (!todo.empty()) {
        auto [v, depth] = todo.back();
        todo.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const Json& child : *v) todo.push_back({&child, depth + 1});
    }
    return deepest;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The promotion page's own reading of a description (8 levels at most).
    const Json shallow = game::PromoSDK::ParseShallowJson(std::string(text));
    if (!shallow.is_null() && DepthOf(shallow) > 8) __builtin_trap();
    Json value;
    std::string error;
    if (!platform::ParseJsonLimited(text, value, error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (DepthOf(value) > platform::kJsonDepthLimit) __builtin_trap();
    const Json copy = value;
    if (copy != value) __builtin_trap();
    const std::string printed = copy.dump(-1, ' ', false, Json::error_handler_t::replace);
    Json again;
    if (!platform::ParseJsonLimited(printed, again, error)) __builtin_trap();  // what we print we can read back
    return 0;
}
