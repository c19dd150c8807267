#pragma once
// Children in a grid of equal cells, filled left to right, then top to
// bottom (level maps, skin tiles). The number of columns follows from the
// width unless a column or row count is fixed.
#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    int ColumnCount(size_t childCount, Vec2 ownSize) const;
    Vec2 PreferredSize(const std::vector<RectTransform*>& children, Vec2 ownSize) const override;
    void PlaceChildren(const std::vector<RectTransform*>& children, Vec2 ownSize, Vec2 ownPivot) const override;
};

}  // namespace platform
