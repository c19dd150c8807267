#pragma once
// Base of the layout groups: each frame the UI system hands a group its
// active children in sibling order and the group puts them into slots of
// its rectangle (anchoring them to its top-left). Children that are being
// destroyed this frame are already left out, so a rebuilt list places only
// its new rows.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    template <class V>
    static void Reflect(V& v) {
        v("left", &RectOffset::left);
        v("right", &RectOffset::right);
        v("top", &RectOffset::top);
        v("bottom", &RectOffset::bottom);
    }
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size that holds every child (canvas units), for a ContentSizeFitter.
    virtual Vec2 PreferredSize(const std::vector<RectTransform*>& children, Vec2 ownSize) const = 0;
    // Puts the children into this rectangle of `ownSize` with pivot `ownPivot`.
    virtual void PlaceChildren(const std::vector<RectTransform*>& children, Vec2 ownSize, Vec2 ownPivot) const = 0;

protected:
    LayoutGroup() = default;
    Vec2 InnerSize(Vec2 ownSize) const;
    // A child's current size inside a parent of `parentSize`.
    static Vec2 ChildSize(const RectTransform& child, Vec2 parentSize);
    // Puts a child at `topLeft` (from the parent's top-left, y down) with `size`.
    static void Place(RectTransform& child, Vec2 topLeft, Vec2 size, Vec2 parentSize, Vec2 parentPivot);
};

}  // namespace platform
