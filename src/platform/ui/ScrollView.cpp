/*
 * Turns finger drags into a clamped scroll position and picks the rectangle that clips the
 * content. The content is not moved here: OnDrag only reads range_ and canvasScale_ and stores the
 * new position.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ScrollView::OnDrag(const PointerEvent& e) {
    // The content follows the finger: up on screen (y down) moves it up, toward the end.
    const float scale = canvasScale_ > 0 ? canvasScale_ : 1;
    // Pixels become canvas units, then a share of the range: 50 px up at scale 2 over a range of
    // 100 lowers vertical_ by 0.25. A range of 0 has nothing to scroll and must not be divided by.
    if (vertical && range_.y > 0) SetVerticalNormalizedPosition(vertical_ - (-e.delta.y / scale) / range_.y);
    if (horizontal && range_.x > 0) SetHorizontalNormalizedPosition(horizontal_ - (e.delta.x / scale) / range_.x);
}

UiRect ScrollView::clipRect() const {
    if (const RectTransform* v = viewport.Get()) return v->screenRect();
    const auto* own = GetComponent<RectTransform>();
    return own ? own->screenRect() : UiRect{};
}

EMBERLINE_REGISTER(ScrollView, Behaviour) {
    t.Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Property("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition,
                  &ScrollView::SetVerticalNormalizedPosition)
        .Property("horizontalNormalizedPosition", &ScrollView::horizontalNormalizedPosition,
                  &ScrollView::SetHorizontalNormalizedPosition);
}

}  // namespace platform
