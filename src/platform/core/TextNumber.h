#pragma once
// A whole text as one floating-point number, as std::from_chars reads it
// ("1.25", "-3e2", "inf"; no leading spaces, no '+', no hex), with '.' as the
// decimal point whatever the locale. Every standard library the game builds
// with reads it the same way, including those without a floating-point
// std::from_chars (emscripten's). False, and `out` unchanged, unless the
// whole text is one number in range.
#include <string>
#include <string_view>

namespace platform {

bool ParseWholeFloat(std::string_view text, float& out);
// The same through the C library's strtof: what ParseWholeFloat uses where
// from_chars cannot read floats; on its own for tests.
bool ParseWholeFloatWithStrtof(std::string_view text, float& out);

// The shortest text that reads back as exactly `value`, as std::to_chars
// writes it ("0.1", "100", "1e-05", "-inf"): fixed notation unless
// scientific is shorter.
std::string ShortestFloatText(float value);
// The same through printf; what ShortestFloatText uses where to_chars cannot
// write floats; on its own for tests.
std::string ShortestFloatTextWithPrintf(float value);

}  // namespace platform
