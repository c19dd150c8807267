#pragma once
// Rasterized glyphs packed into one 8-bit alpha texture for the renderer.
// Glyphs are added the first time a text needs them (pixel size and
// codepoint); the renderer uploads Pixels() when IsDirty() and then calls
// ClearDirty(). When the atlas is full it starts over on the next layout
// pass with a new generation(), and every text looks its glyphs up again.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // texels; zero size for glyphs without ink
    int offsetX = 0, offsetY = 0;             // from the pen on the baseline to the top-left (y down)
    Vec2 uvMin, uvMax;                        // v grows downward, row 0 first
};

struct AtlasRegion {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texels, x1/y1 exclusive; empty when x1 <= x0
};

class GlyphAtlas {
public:
    static GlyphAtlas& Instance();  // the one atlas all texts share
    explicit GlyphAtlas(int size = 2048);

    int Size() const { return size_; }                        // width and height in texels
    const uint8_t* Pixels() const { return pixels_.data(); }  // Size() × Size() bytes, row 0 first
    bool IsDirty() const { return dirty_.x1 > dirty_.x0; }
    AtlasRegion DirtyRegion() const { return dirty_; }  // what changed since ClearDirty
    void ClearDirty() { dirty_ = {}; }
    uint32_t generation() const { return generation_; }  // changes whenever the atlas is wiped

    // The glyph, rasterized on first use; null when it no longer fits (the
    // atlas is then marked full and restarts on the next layout pass).
    const AtlasGlyph* Get(int pixelSize, char32_t codepoint);
    bool IsFull() const { return full_; }
    // Wipes every glyph (generation changes); the layout pass calls it when full.
    void Clear();
    size_t glyphCount() const { return glyphs_.size(); }

private:
    bool Place(int w, int h, int& x, int& y);

    int size_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::vector<uint8_t> scratch_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    AtlasRegion dirty_;
    uint32_t generation_;
};

}  // namespace platform
