#pragma once
// What the renderer draws for the UI in one frame, back to front. The UI
// system rebuilds it every frame after layout (before any OnRender); the
// renderer walks `items()` in order and draws each quad or text run.
//
// Everything is in screen pixels: origin top-left, x right, y down. Colours
// are straight (not premultiplied) with the widget groups' alpha multiplied in.
// Every item carries a clip rectangle (the whole screen when nothing clips):
// draw it with the scissor set to that rectangle.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

// A flat-colour or sprite rectangle (Image). Fill cuts and rotation are
// already applied: draw the two triangles corners[0,1,2] and corners[0,2,3]
// with the matching UVs; never re-apply fillAmount.
struct UiQuad {
    Vec2 corners[4];          // top-left, top-right, bottom-right, bottom-left as seen on screen
    Vec2 uvMin{0, 0};         // UV at corners[0]; v grows downward (row 0 of the image first)
    Vec2 uvMax{1, 1};         // UV at corners[2]
    UiRect rect;              // axis-aligned bounds of the corners
    Color color;              // tint × group alpha
    std::string_view sprite;  // sprite name; empty: flat colour. Valid until the next rebuild.
    float fillAmount = 1;     // how much of the image the corners show (for information)
    UiRect clip;
};

// One glyph of a text run: a rectangle of the glyph atlas (GlyphAtlas).
struct UiGlyph {
    UiRect rect;        // screen pixels
    Vec2 uvMin, uvMax;  // atlas UVs of the rect's top-left and bottom-right
    Color color;        // text or rich-text colour × group alpha
};

// A text: a slice of glyphs() drawn with the atlas as an alpha mask.
struct UiTextRun {
    Vec2 position;  // top-left of the text's rectangle
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    Color color;  // the Text's own colour × group alpha (glyphs carry their own)
    UiRect clip;
};

enum class UiDrawKind : uint8_t { Quad, Text };

struct UiDrawItem {
    UiDrawKind kind;
    uint32_t index;  // into quads() or texts()
};

class UiDrawList {
public:
    const std::vector<UiDrawItem>& items() const { return items_; }
    const std::vector<UiQuad>& quads() const { return quads_; }
    const std::vector<UiTextRun>& texts() const { return texts_; }
    const std::vector<UiGlyph>& glyphs() const { return glyphs_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    int64_t frame() const { return frame_; }                       // Time::frameCount() of the build
    uint32_t atlasGeneration() const { return atlasGeneration_; }  // the GlyphAtlas generation the UVs belong to

    // Building (the UI system). Clear keeps the buffers' capacity.
    void Clear(int screenWidth, int screenHeight, int64_t frame, uint32_t atlasGeneration);
    void AddQuad(const UiQuad& quad);
    UiTextRun& BeginText(Vec2 position, Color color, const UiRect& clip);
    void AddGlyph(const UiGlyph& glyph) {  // to the text begun last
        glyphs_.push_back(glyph);
        if (!texts_.empty()) ++texts_.back().glyphCount;
    }

private:
    std::vector<UiDrawItem> items_;
    std::vector<UiQuad> quads_;
    std::vector<UiTextRun> texts_;
    std::vector<UiGlyph> glyphs_;
    int screenWidth_ = 0, screenHeight_ = 0;
    int64_t frame_ = 0;
    uint32_t atlasGeneration_ = 0;
};

}  // namespace platform
