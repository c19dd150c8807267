#pragma once
// The rich-text subset of texts: <size=N>…</size> and <color=#RRGGBB>…</color>
// (also #RRGGBBAA), nested freely. Recognised tags are never shown; anything
// else that looks like a tag is ordinary text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct TextStyle {
    int size = 0;           // canvas units; 0: the Text's own font size
    bool hasColor = false;  // false: the Text's own colour
    Color color;
    bool operator==(const TextStyle&) const = default;
};

// The visible characters with one style index each.
struct StyledText {
    std::u32string chars;
    std::vector<uint16_t> styleOf;  // per character, into styles
    std::vector<TextStyle> styles;  // styles[0] is the plain style
    void Clear();
};

class RichText {
public:
    // Decodes UTF-8 (bad bytes become U+FFFD) and, when `rich`, applies the tags.
    static void Parse(std::string_view source, bool rich, StyledText& out);
    // The text as shown: tags removed, still UTF-8.
    static std::string Strip(std::string_view source);
    static void AppendUtf8(char32_t c, std::string& out);
};

}  // namespace platform
