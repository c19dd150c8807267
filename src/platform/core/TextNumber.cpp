#include "platform/core/TextNumber.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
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

std::string ShortestFloatTextWithPrintf(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    auto format = [](const char* pattern, int digits, float v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, pattern, digits, static_cast<double>(v));
        return std::string(buf);
    };
    auto readsBack = [value](const std::string& text) { return std::strtof(text.c_str(), nullptr) == value; };
    // The fewest significant digits that read back, in scientific form.
    std::string scientific;
    int digits = 1;
    for (; digits <= 9; ++digits) {
        scientific = format("%.*e", digits - 1, value);
        if (readsBack(scientific)) break;
    }
    // to_chars writes "1e+10", not "1.0e+10": no point without fraction digits.
    const size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    // The same digits in fixed form.
    const int decimals = std::max(0, digits - 1 - exponent);
    std::string fixed = format("%.*f", decimals, value);
    if (!readsBack(fixed)) return scientific;
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string ShortestFloatText(float value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    return ShortestFloatTextWithPrintf(value);
#else
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
#endif
}

}  // namespace platform
