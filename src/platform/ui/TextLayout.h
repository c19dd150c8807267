#pragma once
// Lays styled text out in lines with the real font metrics: advances and
// kerning, breaks at spaces (and between CJK characters, which use none),
// hard breaks for words longer than a line, '\n' for new lines, alignment in
// the rectangle and truncation of lines that do not fit. All in pixels, y
// down from the rectangle's top-left.
#include <cstdint>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

struct TextLayoutSettings {
    float pixelScale = 1;         // screen pixels per canvas unit
    int fontSize = 14;            // canvas units, for characters without a <size>
    float width = 0, height = 0;  // the rectangle, pixels
    bool wrap = true;
    bool truncate = false;  // drop the lines that end below the rectangle
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    int pixelSize = 0;
    float x = 0;  // pen position
    float baseline = 0;
    uint16_t style = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // visible characters only (no spaces' ink is implied)
    float width = 0, height = 0;      // the laid-out block (widest line, all kept lines)
    float preferredHeight = 0;        // all lines, truncated or not
    float unwrappedWidth = 0;         // widest line if nothing wrapped
    int lineCount = 0;
    int missingGlyphs = 0;  // characters the font does not have
    void Clear();
};

class TextLayout {
public:
    static int PixelSizeFor(int canvasSize, float pixelScale);
    static void Layout(const StyledText& text, const TextLayoutSettings& settings, TextLayoutResult& out);
};

}  // namespace platform
