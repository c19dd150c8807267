#pragma once
// Shaped text kept between frames: parses the rich text, lays it out and
// looks the glyphs up in the atlas, and does it again only when its input
// changes (or the atlas restarted). Texts and overlay labels each own one,
// so an unchanged text costs a comparison per frame and no allocation.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

// One glyph: pixels from the text rectangle's top-left (y down).
struct ShapedGlyph {
    UiRect rect;
    Vec2 uvMin, uvMax;   // in the GlyphAtlas
    uint16_t style = 0;  // into styles()
};

struct TextShapeInput {
    std::string_view text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = false;
    bool bestFit = false;
    int bestFitMinSize = 10;
    bool richText = true;
    float lineSpacing = 1;
    float pixelScale = 1;  // pixels per canvas unit
    Vec2 sizePx;           // the rectangle in pixels
};

class TextShaper {
public:
    // Shapes when `in` differs from the last input; true when it did.
    bool Refresh(const TextShapeInput& in);
    bool HasShape() const { return valid_; }

    const std::vector<ShapedGlyph>& glyphs() const { return glyphs_; }
    const std::vector<TextStyle>& styles() const { return styles_; }
    float preferredWidthPx() const { return preferredWidthPx_; }
    float preferredHeightPx() const { return preferredHeightPx_; }
    float pixelScale() const { return key_.pixelScale; }
    int lineCount() const { return lines_; }
    int missingGlyphs() const { return missing_; }
    int shownFontSize() const { return shownSize_; }
    uint32_t atlasGeneration() const { return atlasGeneration_; }
    uint64_t shapeCount() const { return shapeCount_; }

private:
    bool Same(const TextShapeInput& in) const;
    void Shape(const TextShapeInput& in);

    bool valid_ = false;
    std::string text_;
    TextShapeInput key_;  // key_.text is not kept (text_ is)
    uint32_t atlasGeneration_ = 0;
    std::vector<ShapedGlyph> glyphs_;
    std::vector<TextStyle> styles_;
    float preferredWidthPx_ = 0, preferredHeightPx_ = 0;
    int lines_ = 0, missing_ = 0, shownSize_ = 0;
    uint64_t shapeCount_ = 0;
};

}  // namespace platform
