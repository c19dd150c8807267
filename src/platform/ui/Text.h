#pragma once
// A text label: UTF-8 in any of the game's languages, measured and wrapped
// with the real font, with the <size=N> and <color=#RRGGBB> rich-text tags
// (which are never shown). The shaped glyphs are kept and reused every frame
// until something that changes the look changes (the text, size, rectangle,
// alignment …), so an unchanged text costs no shaping and no allocation.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

enum class TextOverflow : int { Overflow = 0, Truncate = 1 };  // lines below the rectangle: drawn / dropped

class Text final : public Graphic {
public:
    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // wrap at the rectangle's width
    TextOverflow overflow = TextOverflow::Overflow;
    bool bestFit = false;  // shrink (down to bestFitMinSize) until it fits
    int bestFitMinSize = 10;
    bool richText = true;
    float lineSpacing = 1;

    Text();

    // Measurements in canvas units, shaped now if anything changed.
    float preferredWidth() const;   // the widest line, wrapping only at '\n'
    float preferredHeight() const;  // all lines, wrapped at the current width
    int lineCount() const;
    int missingGlyphCount() const;  // characters the font lacks (drawn as boxes)
    int shownFontSize() const;      // fontSize, or what best fit chose
    std::string shownText() const;  // the text without its tags

    // Layout pass: shapes for a rectangle of `sizePx` pixels at `pixelScale`
    // pixels per canvas unit, only when something changed.
    void Refresh(float pixelScale, Vec2 sizePx) const;
    const TextShaper& shaper() const { return shaper_; }

private:
    TextShapeInput Input(float pixelScale, Vec2 sizePx) const;
    void RefreshOnDemand() const;
    mutable TextShaper shaper_;
};

}  // namespace platform
