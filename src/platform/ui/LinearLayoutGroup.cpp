/*
 * Lays children out along one axis, with the same code serving rows and columns: Main, Cross and
 * Make swap x and y according to vertical_. PlaceChildren totals the sizes and gaps, shares out
 * leftover room if asked to, aligns the resulting run and then walks the children with a running
 * position.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {
// Main axis and cross axis of a vector, and back.
float Main(Vec2 v, bool vertical) { return vertical ? v.y : v.x; }
float Cross(Vec2 v, bool vertical) { return vertical ? v.x : v.y; }
Vec2 Make(float main, float cross, bool vertical) { return vertical ? Vec2{cross, main} : Vec2{main, cross}; }
}  // namespace

Vec2 LinearLayoutGroup::PreferredSize(const std::vector<RectTransform*>& children, Vec2 ownSize) const {
    float main = 0, cross = 0;
    for (const RectTransform* c : children) {
        const Vec2 s = ChildSize(*c, ownSize);
        main += Main(s, vertical_);
        cross = std::max(cross, Cross(s, vertical_));
    }
    // Gaps lie only between children, and the guard keeps the unsigned size() - 1 from wrapping
    // when the list is empty.
    if (children.size() > 1) main += spacing * static_cast<float>(children.size() - 1);
    const Vec2 pad{static_cast<float>(padding.left + padding.right), static_cast<float>(padding.top + padding.bottom)};
    return Make(main + Main(pad, vertical_), cross + Cross(pad, vertical_), vertical_);
}

void LinearLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& children, Vec2 ownSize, Vec2 ownPivot) const {
    if (children.empty()) return;
    const Vec2 inner = InnerSize(ownSize);
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* c : children) total += Main(ChildSize(*c, ownSize), vertical_);
    float extra = 0;
    if (expandMain && total < Main(inner, vertical_)) {
        // Every child grows by the same amount, whatever its size: children of 100 and 50 with
        // spacing 10 total 160, so an inner size of 300 leaves 140 and each gets 70. The total
        // then equals the inner size, which leaves alignment nothing to shift.
        extra = (Main(inner, vertical_) - total) / static_cast<float>(children.size());
        total = Main(inner, vertical_);
    }
    // Alignment fractions along the main and cross axes (from the top / the left).
    const float alignMain = vertical_ ? AnchorYFromTop(childAlignment) : AnchorX(childAlignment);
    // Vertical fractions count from the top because Place takes y downwards.
    const float alignCross = vertical_ ? AnchorX(childAlignment) : AnchorYFromTop(childAlignment);
    const Vec2 start{static_cast<float>(padding.left), static_cast<float>(padding.top)};
    // If the children overflow, the difference is negative and the run starts before the padding
    // edge, unless the fraction is 0.
    float pos = Main(start, vertical_) + (Main(inner, vertical_) - total) * alignMain;
    for (RectTransform* c : children) {
        const Vec2 own = ChildSize(*c, ownSize);
        const float mainSize = Main(own, vertical_) + extra;
        // A child that fills the inner cross size leaves no room, so alignment has no effect on
        // it.
        const float crossSize = expandCross ? Cross(inner, vertical_) : Cross(own, vertical_);
        const float crossPos = Cross(start, vertical_) + (Cross(inner, vertical_) - crossSize) * alignCross;
        Place(*c, Make(pos, crossPos, vertical_), Make(mainSize, crossSize, vertical_), ownSize, ownPivot);
        pos += mainSize + spacing;
    }
}

EMBERLINE_REGISTER(LinearLayoutGroup, LayoutGroup) {
    t.Field("spacing", &LinearLayoutGroup::spacing)
        .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}

}  // namespace platform
