/*
 * Compares two ways of reading and two ways of writing floats as text, which have to give
 * identical results on different builds. A table fixes which texts are accepted, and a mix of
 * chosen and generated values checks that the shortest text reads back to the same float.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/TextNumber.h"

using platform::ParseWholeFloat;
using platform::ParseWholeFloatWithStrtof;

// Both readers take exactly the same texts to the same values: the browser
// build reads floats through strtof, the desktop through from_chars.
TEST(TextNumberTest, BothReadersAgreeOnEveryText) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // The whole text has to be a number: spaces, a leading plus, hex, a decimal comma and trailing
    // letters are refused. "1e99" is refused because it exceeds the float range.
    const Case cases[] = {
        {"1.25", true, 1.25f},   {"-0.5", true, -0.5f}, {"2e3", true, 2000.0f}, {".5", true, 0.5f}, {"7", true, 7.0f},
        {"-3E-2", true, -0.03f}, {"", false, 0},        {" 1", false, 0},       {"1 ", false, 0},   {"+1", false, 0},
        {"1,5", false, 0},       {"12abc", false, 0},   {"0x10", false, 0},     {"-", false, 0},    {"1e99", false, 0},
        {"abc", false, 0},       {"--1", false, 0},
    };
    for (const Case& c : cases) {
        for (int reader = 0; reader < 2; ++reader) {
            // A starting value that no case expects, so a write by a failed read would show.
            float out = 42.0f;
            const bool ok = reader == 0 ? ParseWholeFloat(c.text, out) : ParseWholeFloatWithStrtof(c.text, out);
            EXPECT_EQ(ok, c.ok) << "\"" << c.text << "\" reader " << reader;
            if (c.ok)
                EXPECT_FLOAT_EQ(out, c.value) << c.text;
            else
                EXPECT_EQ(out, 42.0f) << "a refused text leaves the value alone: " << c.text;
        }
    }
    float inf = 0, viaStrtof = 0;
    // Infinity is accepted when spelled out, though a number too large for a float is not turned
    // into it.
    EXPECT_TRUE(ParseWholeFloat("inf", inf));
    EXPECT_TRUE(ParseWholeFloatWithStrtof("inf", viaStrtof));
    EXPECT_TRUE(std::isinf(inf) && std::isinf(viaStrtof));
}

// The browser build writes floats through printf: the same texts as to_chars.
TEST(TextNumberTest, PrintfWritesTheSameShortestTextsAsToChars) {
    const float fixedCases[] = {0.1f,      100.0f,      1e-5f, 1e10f,       -2.5f,           0.0f,         -0.0f,
                                123456.7f, 3.14159265f, 1e-4f, 16777216.0f, 1.17549435e-38f, 3.4028235e38f};
    auto check = [](float v) {
        EXPECT_EQ(platform::ShortestFloatTextWithPrintf(v), platform::ShortestFloatText(v)) << v;
        float back = 0;
        EXPECT_TRUE(ParseWholeFloat(platform::ShortestFloatText(v), back));
        EXPECT_EQ(back, v);
    };
    for (float v : fixedCases) check(v);
    // The fixed start value makes each run test the same floats, so a failure can be repeated.
    uint32_t state = 12345;
    for (int i = 0; i < 2000; ++i) {  // spread over every exponent
        // A linear congruential step; unsigned overflow wraps modulo 2^32, which the sequence
        // relies on.
        state = state * 1664525u + 1013904223u;
        float v = 0;
        // Copies the raw bits, so the value can have any sign and exponent. A conversion would
        // give large positive numbers instead.
        std::memcpy(&v, &state, sizeof v);
        // NaN never equals itself and would fail the read-back comparison, so non-finite bit
        // patterns are skipped.
        if (std::isfinite(v)) check(v);
    }
    EXPECT_EQ(platform::ShortestFloatTextWithPrintf(-INFINITY), "-inf");
}
