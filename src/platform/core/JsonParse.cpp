#include "platform/core/JsonParse.h"

#include <algorithm>

namespace platform {
namespace {

size_t LineOf(std::string_view text, size_t byte) {
    const size_t at = std::min(byte, text.size());
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace

// Brackets outside strings are exactly the nesting the parser will build for
// any text it accepts, so counting them first bounds every later walk.
int JsonNestingDepth(std::string_view text, int stopAbove, size_t& at) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > stopAbove) {
                at = i;
                return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    at = text.size();
    return deepest;
}

bool ParseJsonLimited(std::string_view text, Json& out, JsonParseError& error, int maxDepth) {
    size_t at = 0;
    if (JsonNestingDepth(text, maxDepth, at) > maxDepth) {
        error.byte = at;
        error.line = LineOf(text, at);
        error.message = "JSON nests deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    // The parser stops at a NUL byte as at the end of the text, which would
    // let anything after it through; JSON never holds a raw NUL.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error.byte = nul;
        error.line = LineOf(text, nul);
        error.message = "a NUL byte at offset " + std::to_string(nul) + " (JSON text holds none)";
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        error.byte = e.byte > 0 ? e.byte - 1 : 0;
        error.line = LineOf(text, error.byte);
        error.message = e.what();
    } catch (const std::exception& e) {  // a number out of range, bad UTF-8 …
        error.byte = 0;
        error.line = 1;
        error.message = e.what();
    }
    return false;
}

bool ParseJsonLimited(std::string_view text, Json& out, std::string& error, int maxDepth) {
    JsonParseError e;
    if (ParseJsonLimited(text, out, e, maxDepth)) return true;
    error = e.Text();
    return false;
}

}  // namespace platform
