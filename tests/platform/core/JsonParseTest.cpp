// The depth-limited JSON reader every outside document goes through.
#include <gtest/gtest.h>

#include "platform/core/JsonParse.h"

using namespace platform;

namespace {
std::string Arrays(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}
}  // namespace

TEST(JsonParseTest, NestingUpToTheLimitParsesAndPastItIsRefusedWithItsLine) {
    struct Case {
        std::string text;
        bool ok;
        size_t line;          // of the error
        const char* message;  // part of it
    };
    const Case cases[] = {
        {Arrays(kJsonDepthLimit), true, 0, ""},
        {Arrays(kJsonDepthLimit + 1), false, 1, "nests deeper than 256 levels"},
        {"{\"a\":\n\n" + Arrays(300) + "}", false, 3, "nests deeper than 256 levels"},
        // Brackets inside strings are text, not nesting.
        {"[\"" + std::string(1000, '[') + "\\\"[[\"]", true, 0, ""},
        {"{\"a\": 1,\n \"b\": }", false, 2, "syntax error"},
        {"1e400", false, 1, "number overflow"},
        {"", false, 1, "unexpected end of input"},
        // Found by fuzzing: the parser took a NUL byte for the end and let what followed through.
        {std::string("{\"url\": \"x\"}\r\n\0[[[ junk", 17), false, 2, "a NUL byte at offset 14"},
    };
    for (const Case& c : cases) {
        Json out = "untouched";
        JsonParseError error;
        EXPECT_EQ(ParseJsonLimited(c.text, out, error), c.ok) << c.text.substr(0, 40);
        if (c.ok) continue;
        EXPECT_EQ(out, "untouched") << "a refused text leaves the value alone";
        EXPECT_EQ(error.line, c.line) << c.text.substr(0, 40) << ": " << error.message;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        std::string text;
        EXPECT_FALSE(ParseJsonLimited(c.text, out, text));
        EXPECT_EQ(text.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << text;
    }
    // A smaller limit of the caller's own.
    Json out;
    std::string error;
    EXPECT_TRUE(ParseJsonLimited(Arrays(8), out, error, 8));
    EXPECT_FALSE(ParseJsonLimited(Arrays(9), out, error, 8));
}
