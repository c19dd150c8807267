/*
 * Turns a text input into textured glyph rectangles and keeps them until the input or the atlas
 * generation changes. Refresh compares through Same and calls Shape on a difference; Shape parses
 * the tags once, lays out as often as best fit needs, then looks up each placed glyph in the
 * atlas. The stored measurements come from the final layout.
 */
#include "platform/ui/TextShaper.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextLayout.h"

namespace platform {

// The generation is part of the key because the kept glyphs hold atlas coordinates. Rectangle
// sizes may differ by just under 0.01 px, so float noise does not cause reshaping.
bool TextShaper::Same(const TextShapeInput& in) const {
    const TextShapeInput& k = key_;
    return valid_ && atlasGeneration_ == GlyphAtlas::Instance().generation() && text_ == in.text &&
           k.fontSize == in.fontSize && k.alignment == in.alignment && k.wrap == in.wrap && k.truncate == in.truncate &&
           k.bestFit == in.bestFit && k.bestFitMinSize == in.bestFitMinSize && k.richText == in.richText &&
           k.lineSpacing == in.lineSpacing && k.pixelScale == in.pixelScale &&
           std::fabs(k.sizePx.x - in.sizePx.x) < 0.01f && std::fabs(k.sizePx.y - in.sizePx.y) < 0.01f;
}

bool TextShaper::Refresh(const TextShapeInput& in) {
    if (Same(in)) return false;
    Shape(in);
    return true;
}

void TextShaper::Shape(const TextShapeInput& in) {
    valid_ = true;
    text_.assign(in.text);
    key_ = in;
    // The caller's string may be gone by the next comparison, so the view is dropped and the copy
    // in text_ is compared instead.
    key_.text = {};
    ++shapeCount_;

    StyledText styled;
    RichText::Parse(in.text, in.richText, styled);
    TextLayoutSettings settings;
    settings.pixelScale = in.pixelScale > 0 ? in.pixelScale : 1;
    settings.fontSize = in.fontSize;
    settings.width = in.sizePx.x;
    settings.height = in.sizePx.y;
    settings.wrap = in.wrap;
    settings.truncate = in.truncate;
    settings.alignment = in.alignment;
    settings.lineSpacing = in.lineSpacing;
    TextLayoutResult layout;
    TextLayout::Layout(styled, settings, layout);
    if (in.bestFit) {
        // Smaller sizes until everything fits the rectangle (or the minimum is reached).
        const int minSize = std::max(1, std::min(in.bestFitMinSize, in.fontSize));
        // Preferred height includes truncated lines, so dropping lines cannot pass for fitting.
        // Width matters only without wrapping.
        auto fits = [&] {
            return layout.preferredHeight <= in.sizePx.y + 0.5f &&
                   (in.wrap || layout.unwrappedWidth <= in.sizePx.x + 0.5f);
        };
        // Each step is a full layout one unit smaller. Characters with their own size tag keep
        // that size, so the text may still overflow at the minimum.
        while (!fits() && settings.fontSize > minSize) {
            --settings.fontSize;
            TextLayout::Layout(styled, settings, layout);
        }
    }
    shownSize_ = settings.fontSize;
    preferredWidthPx_ = layout.unwrappedWidth;
    preferredHeightPx_ = layout.preferredHeight;
    lines_ = layout.lineCount;
    missing_ = layout.missingGlyphs;
    styles_ = styled.styles;

    GlyphAtlas& atlas = GlyphAtlas::Instance();
    atlasGeneration_ = atlas.generation();
    glyphs_.clear();
    glyphs_.reserve(layout.glyphs.size());
    for (const PlacedGlyph& p : layout.glyphs) {
        const AtlasGlyph* g = atlas.Get(p.pixelSize, p.codepoint);
        if (!g) {
            atlasGeneration_ = 0;  // the atlas is full: shape again once it restarts
            continue;
        }
        // Nothing to draw; the layout has already counted its advance.
        if (g->width == 0) continue;
        ShapedGlyph s;
        // The atlas offsets lead from the pen position and baseline to the bitmap's top-left
        // corner.
        s.rect = {p.x + g->offsetX, p.baseline + g->offsetY, static_cast<float>(g->width),
                  static_cast<float>(g->height)};
        s.uvMin = g->uvMin;
        s.uvMax = g->uvMax;
        s.style = p.style;
        glyphs_.push_back(s);
    }
}

}  // namespace platform
