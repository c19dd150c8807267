#pragma once
// The one way to parse JSON that comes from a file, the console or the
// network. Past `kJsonDepthLimit` nested arrays/objects the text is refused
// before anything is built, so no copy, dump or walk of the value can run out
// of stack; the error names the line of the first level too many.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace platform {

inline constexpr int kJsonDepthLimit = 256;

struct JsonParseError {
    size_t byte = 0;      // offset of the fault in the text
    size_t line = 1;      // 1-based line of that offset
    std::string message;  // what is wrong, without the position
    std::string Text() const { return "line " + std::to_string(line) + ": " + message; }
};

// Parses `text` into `out`; false (and `out` untouched) on bad JSON or nesting
// deeper than `maxDepth`. Never throws.
bool ParseJsonLimited(std::string_view text, Json& out, JsonParseError& error, int maxDepth = kJsonDepthLimit);
// The same with the error as one line ("line 3: …").
bool ParseJsonLimited(std::string_view text, Json& out, std::string& error, int maxDepth = kJsonDepthLimit);

// Deepest nesting of arrays/objects in `text` (0 for a scalar), stopping as
// soon as `stopAbove` is passed; `at` gets the offset where that happened.
int JsonNestingDepth(std::string_view text, int stopAbove, size_t& at);

}  // namespace platform
