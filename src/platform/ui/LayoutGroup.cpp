/*
 * Supplies the geometry that the concrete layout groups share. ChildSize and Place wrap private
 * members of RectTransform, because its friendship with LayoutGroup does not extend to derived
 * classes.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Vec2 LayoutGroup::InnerSize(Vec2 ownSize) const {
    // Padding wider than the rectangle gives zero, not a negative size.
    return {std::max(0.0f, ownSize.x - padding.left - padding.right),
            std::max(0.0f, ownSize.y - padding.top - padding.bottom)};
}

Vec2 LayoutGroup::ChildSize(const RectTransform& child, Vec2 parentSize) {
    // An anchor span of 0.5 in a parent 200 wide with a sizeDelta of 10 gives 110.
    return {(child.anchorMax_.x - child.anchorMin_.x) * parentSize.x + child.sizeDelta_.x,
            (child.anchorMax_.y - child.anchorMin_.y) * parentSize.y + child.sizeDelta_.y};
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size, Vec2 parentSize, Vec2 parentPivot) {
    child.PlaceAt(topLeft, size, parentSize, parentPivot);
}

EMBERLINE_REGISTER(LayoutGroup, Behaviour) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace platform
