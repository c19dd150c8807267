/*
 * Gathers the label's fields into one shaping input and hands it to the shaper, which does the
 * parsing, layout and caching. The layout pass calls Refresh with a known scale and rectangle,
 * while the measuring getters go through RefreshOnDemand, which finds both itself. Either way the
 * shaper ends up holding pixels, so the preferred sizes are divided by its scale on the way out.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Text::Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

TextShapeInput Text::Input(float pixelScale, Vec2 sizePx) const {
    TextShapeInput in;
    // Only a view of the string: the input must be used before text changes or the label goes
    // away.
    in.text = text;
    in.fontSize = fontSize;
    in.alignment = alignment;
    in.wrap = wrap;
    in.truncate = overflow == TextOverflow::Truncate;
    in.bestFit = bestFit;
    in.bestFitMinSize = bestFitMinSize;
    in.richText = richText;
    in.lineSpacing = lineSpacing;
    in.pixelScale = pixelScale;
    in.sizePx = sizePx;
    return in;
}

void Text::Refresh(float pixelScale, Vec2 sizePx) const { shaper_.Refresh(Input(pixelScale, sizePx)); }

// Brings the shape up to date outside the layout pass. It is const because shaper_ is a mutable
// cache.
void Text::RefreshOnDemand() const {
    const auto* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rt) {
        // No rectangle: one block that breaks only at '\n'.
        TextShapeInput in = Input(shaper_.HasShape() ? shaper_.pixelScale() : 1.0f, {0, 0});
        // Wrapping at a width of 0 would put nearly every character on its own line.
        in.wrap = false;
        shaper_.Refresh(in);
        return;
    }
    const float scale = rt->canvasScale();
    const Vec2 size = rt->size();
    // The rectangle is in canvas units: 100 by 20 at scale 2 is shaped for 200 by 40 px.
    Refresh(scale, {size.x * scale, size.y * scale});
}

float Text::preferredWidth() const {
    RefreshOnDemand();
    return shaper_.preferredWidthPx() / shaper_.pixelScale();
}

float Text::preferredHeight() const {
    RefreshOnDemand();
    return shaper_.preferredHeightPx() / shaper_.pixelScale();
}

int Text::lineCount() const {
    RefreshOnDemand();
    return shaper_.lineCount();
}

int Text::missingGlyphCount() const {
    RefreshOnDemand();
    return shaper_.missingGlyphs();
}

int Text::shownFontSize() const {
    RefreshOnDemand();
    return shaper_.shownFontSize();
}

std::string Text::shownText() const { return richText ? RichText::Strip(text) : text; }

EMBERLINE_REGISTER(Text, Graphic) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("overflow", &Text::overflow)
        .Field("bestFit", &Text::bestFit)
        .Field("bestFitMinSize", &Text::bestFitMinSize)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Property("preferredWidth", &Text::preferredWidth)
        .Property("preferredHeight", &Text::preferredHeight);
}

}  // namespace platform
