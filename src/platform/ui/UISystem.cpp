/*
 * Ties the pointer router, the widget tree and the draw list to the steps of the frame loop.
 * Pointer events collect in a queue and reach the router after Update; at the visibility step the
 * tree is laid out and the draw list is filled from it, overlay labels last so that they lie on
 * top. Overlay slots are pooled: the end of the frame resets only their count.
 */
#include "platform/ui/UISystem.h"

#include <memory>

#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiConsoleCommands.h"

namespace platform {

void UISystem::QueuePointer(PointerPhase phase, int pointerId, Vec2 screen) {
    queue_.push_back({phase, pointerId, screen});
}

void UISystem::OnUpdateDone(float) {
    if (queue_.empty()) return;
    // Iterating the swapped-out buffer also keeps a handler's push_back from invalidating this
    // loop; both vectors keep their capacity.
    routing_.swap(queue_);  // handlers may queue more; those wait for the next frame
    for (const QueuedPointer& e : routing_) {
        switch (e.phase) {
            case PointerPhase::Down: router_.Down(e.id, e.position); break;
            case PointerPhase::Move: router_.Move(e.id, e.position); break;
            case PointerPhase::Up: router_.Up(e.id, e.position); break;
        }
    }
    routing_.clear();
}

void UISystem::OnVisibility() {
    // Layout runs even with the draw list off, since widget rectangles and hit tests depend on it.
    // It may also clear the atlas, so the generation is read only afterwards.
    tree_.Layout();
    if (!buildDrawList) return;
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    drawList_.Clear(Canvas::ScreenWidth(), Canvas::ScreenHeight(), Time::frameCount(), atlas.generation());
    tree_.BuildDrawList(drawList_);
    AddOverlaysToDrawList();
}

void UISystem::OnEndOfFrame() { overlayCount_ = 0; }

void UISystem::OnSceneUnloading(Scene&) { router_.CancelAll(); }

void UISystem::AddOverlayLabel(const UiRect& rect, std::string_view text, int fontSize, Color color,
                               TextAnchor alignment) {
    // Slots below the count are in use this frame; a new one is made only when none is left over
    // from earlier frames.
    if (overlayCount_ == overlays_.size()) overlays_.emplace_back();
    Overlay& o = overlays_[overlayCount_++];
    o.rect = rect;
    o.color = color;
    TextShapeInput in;
    in.text = text;
    in.fontSize = fontSize;
    in.alignment = alignment;
    in.wrap = false;
    // The rectangle is already in screen pixels, so no canvas scale applies.
    in.pixelScale = 1;
    in.sizePx = {rect.width, rect.height};
    o.shaper.Refresh(in);
}

void UISystem::AddOverlaysToDrawList() {
    const UiRect screen{0, 0, static_cast<float>(Canvas::ScreenWidth()), static_cast<float>(Canvas::ScreenHeight())};
    for (size_t i = 0; i < overlayCount_; ++i) {
        const Overlay& o = overlays_[i];
        // A label shaped before the atlas restarted waits for the next frame.
        if (o.shaper.atlasGeneration() != GlyphAtlas::Instance().generation() || o.color.a <= 0) continue;
        drawList_.BeginText({o.rect.x, o.rect.y}, o.color, screen);
        for (const ShapedGlyph& g : o.shaper.glyphs()) {
            UiGlyph q;
            // Shaped glyphs are relative to the label's top-left corner.
            q.rect = {o.rect.x + g.rect.x, o.rect.y + g.rect.y, g.rect.width, g.rect.height};
            const TextStyle& style = o.shaper.styles()[g.style < o.shaper.styles().size() ? g.style : 0];
            q.color = style.hasColor ? style.color : o.color;
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            drawList_.AddGlyph(q);
        }
    }
}

void InstallUI() {
    FrameLoop& loop = FrameLoop::Instance();
    // A repeated call keeps the installed system with its queue and layout.
    if (!loop.GetSystem<UISystem>()) loop.AddSystem(std::make_unique<UISystem>());
    RegisterUiConsoleCommands();
}

}  // namespace platform
