/*
 * Reads numbers from data text all or nothing: surrounding space and one leading plus are removed,
 * then the rest must be a number to its last character, otherwise the result is 0.
 */
#include "platform/data/XmlNumber.h"

#include <charconv>
#include <cmath>

#include "platform/core/TextNumber.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes '-' but not '+'; a lone leading '+' is fine in data files.
std::string_view StripPlus(std::string_view text) {
    // "+5" becomes "5"; "+-5" keeps its plus, which from_chars then rejects.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

int32_t XmlNumber::ToInt(std::string_view text) {
    text = StripPlus(Trim(text));
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // "12px" stops before the end and "3000000000" overflows int32_t; both give 0.
    if (ec != std::errc{} || ptr != end) return 0;
    return value;
}

float XmlNumber::ToFloat(std::string_view text) {
    text = StripPlus(Trim(text));
    float value = 0;
    if (!ParseWholeFloat(text, value) || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace platform
