#pragma once
// A scrolling window onto a larger content rectangle: the viewport clips
// everything inside it (drawing and taps), dragging a finger moves the
// content. The content must be a direct child of the viewport; the scroll
// view keeps its top-left edge where the scroll position says (1 is the top,
// 0 the bottom; 0 is the left, 1 the right).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

class RectTransform;

class ScrollView final : public Behaviour, public IPointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: the scroll view's own rectangle
    bool horizontal = false;
    bool vertical = true;

    float verticalNormalizedPosition() const { return vertical_; }
    void SetVerticalNormalizedPosition(float v) { vertical_ = Clamp01(v); }
    float horizontalNormalizedPosition() const { return horizontal_; }
    void SetHorizontalNormalizedPosition(float v) { horizontal_ = Clamp01(v); }
    // How far the content reaches beyond the viewport (canvas units), from the last layout.
    Vec2 scrollRange() const { return range_; }
    // Where the rows are visible (and tappable): the viewport on screen, in pixels.
    UiRect clipRect() const;

    void OnDrag(const PointerEvent& e) override;

private:
    friend class UiTree;
    float vertical_ = 1;
    float horizontal_ = 0;
    Vec2 range_;
    float canvasScale_ = 1;
};

}  // namespace platform
