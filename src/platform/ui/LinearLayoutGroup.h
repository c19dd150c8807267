#pragma once
// Children in one column (vertical) or one row (horizontal), in sibling
// order, `spacing` apart. Along the other axis a child takes the full inner
// size when force-expanded, else keeps its own and is aligned. Along the
// main axis children keep their sizes; force-expanding shares out the room
// that is left.
#include "platform/ui/LayoutGroup.h"

namespace platform {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth;
    bool childForceExpandHeight;

    Vec2 PreferredSize(const std::vector<RectTransform*>& children, Vec2 ownSize) const override;
    void PlaceChildren(const std::vector<RectTransform*>& children, Vec2 ownSize, Vec2 ownPivot) const override;

protected:
    explicit LinearLayoutGroup(bool vertical)
        : childForceExpandWidth(vertical), childForceExpandHeight(!vertical), vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace platform
