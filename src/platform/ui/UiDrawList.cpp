/*
 * Stores one frame's UI as an ordered item list whose entries index separate quad and text arrays.
 * Text runs slice one shared glyph array, so a run's glyphs must all be added before the next
 * BeginText.
 */
#include "platform/ui/UiDrawList.h"

namespace platform {

void UiDrawList::Clear(int screenWidth, int screenHeight, int64_t frame, uint32_t atlasGeneration) {
    items_.clear();
    quads_.clear();
    texts_.clear();
    glyphs_.clear();
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    frame_ = frame;
    atlasGeneration_ = atlasGeneration;
}

void UiDrawList::AddQuad(const UiQuad& quad) {
    items_.push_back({UiDrawKind::Quad, static_cast<uint32_t>(quads_.size())});
    quads_.push_back(quad);
}

// The returned reference points into a vector: another BeginText may invalidate it.
UiTextRun& UiDrawList::BeginText(Vec2 position, Color color, const UiRect& clip) {
    items_.push_back({UiDrawKind::Text, static_cast<uint32_t>(texts_.size())});
    UiTextRun& run = texts_.emplace_back();
    run.position = position;
    run.color = color;
    run.clip = clip;
    run.firstGlyph = static_cast<uint32_t>(glyphs_.size());
    return run;
}

}  // namespace platform
