#include "platform/core/TextNumber.h"

#include <charconv>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <string>
#include <system_error>

namespace platform {

bool ParseWholeFloatWithStrtof(std::string_view text, float& out) {
    // strtof reads the same numbers as from_chars once what from_chars
    // refuses is refused here first: leading spaces, '+', hex. (musl,
    // emscripten's C library, reads '.' in every locale.)
    if (text.empty()) return false;
    std::string_view body = text;
    if (body.front() == '-') body.remove_prefix(1);
    if (body.empty()) return false;
    const char first = body.front();
    if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '.' || first == 'i' || first == 'I' ||
          first == 'n' || first == 'N'))
        return false;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

bool ParseWholeFloat(std::string_view text, float& out) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // libc++ before 17 has no floating-point from_chars.
    return ParseWholeFloatWithStrtof(text, out);
#else
    if (text.empty()) return false;
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
#endif
}

}  // namespace platform
