/*
 * Packs glyph bitmaps into one square texture, left to right in rows called shelves. Get answers
 * from its map or has FontLibrary rasterize the glyph, finds room with Place, copies the pixels
 * and widens the dirty rectangle. Space is never reclaimed singly: once a glyph does not fit, new
 * ones are refused until Clear empties everything.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/ui/FontLibrary.h"

namespace platform {
namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours
// Shared by all atlases, so a new or wiped atlas gets a number that no other one holds.
uint32_t gNextGeneration = 1;
}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas(int size) : size_(std::max(64, size)), generation_(gNextGeneration++) {
    pixels_.assign(static_cast<size_t>(size_) * size_, 0);
    glyphs_.reserve(1024);
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    generation_ = gNextGeneration++;
    // The whole texture counts as changed, so the wiped texels are uploaded too.
    dirty_ = {0, 0, size_, size_};
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + kPadding > size_ || h + kPadding > size_) return false;
    // In an atlas of 64, glyphs 20 wide take 21 each: three fill 63 texels and the fourth opens a
    // new shelf.
    if (shelfX_ + w + kPadding > size_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    // The tallest glyph so far decides where the next shelf begins.
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

const AtlasGlyph* GlyphAtlas::Get(int pixelSize, char32_t codepoint) {
    pixelSize = FontLibrary::ClampSize(pixelSize);
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // Glyphs already placed are still served above; only new ones are refused.
    if (full_) return nullptr;

    AtlasGlyph g;
    int w = 0, h = 0;
    if (FontLibrary::Instance().Rasterize(pixelSize, codepoint, scratch_, w, h, g.offsetX, g.offsetY)) {
        int x = 0, y = 0;
        if (!Place(w, h, x, y)) {
            full_ = true;
            Log::WarningOnce("ui-atlas-full", "text: the glyph atlas is full; it starts over next frame");
            return nullptr;
        }
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels_[static_cast<size_t>(y + row) * size_ + x], &scratch_[static_cast<size_t>(row) * w],
                        static_cast<size_t>(w));
        g.x = x;
        g.y = y;
        g.width = w;
        g.height = h;
        const float inv = 1.0f / static_cast<float>(size_);
        g.uvMin = {x * inv, y * inv};
        g.uvMax = {(x + w) * inv, (y + h) * inv};
        // One rectangle covers all additions: (0,0)-(10,12) and (30,0)-(40,15) merge into
        // (0,0)-(40,15).
        if (IsDirty()) {
            dirty_.x0 = std::min(dirty_.x0, x);
            dirty_.y0 = std::min(dirty_.y0, y);
            dirty_.x1 = std::max(dirty_.x1, x + w);
            dirty_.y1 = std::max(dirty_.y1, y + h);
        } else {
            dirty_ = {x, y, x + w, y + h};
        }
    }
    // Glyphs without ink are stored as well, with zero size, so they are not rasterized again. The
    // pointer holds until Clear.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace platform
