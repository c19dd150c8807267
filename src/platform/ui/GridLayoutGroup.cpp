/*
 * Arranges children in equal cells, giving each one cellSize whatever its own size is.
 * PreferredSize and PlaceChildren both take their columns from ColumnCount and round the rows up,
 * so a partly filled last row still gets its space.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace platform {

int GridLayoutGroup::ColumnCount(size_t childCount, Vec2 ownSize) const {
    const int n = static_cast<int>(std::max<size_t>(1, childCount));
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return std::max(1, constraintCount);
        case GridConstraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounds up so that the children fit into the fixed rows: 7 children in 3 rows give (7
            // + 2) / 3 = 3 columns.
            return (n + rows - 1) / rows;
        }
        case GridConstraint::Flexible:
        default: {
            const float inner = InnerSize(ownSize).x;
            const float step = cellSize.x + spacing.x;
            // A row has one gap fewer than it has cells, so one spacing is added to the width
            // first: inner 320, cells of 100 and spacing 10 give 330.001 / 110, so 3 columns. The
            // 0.001 keeps rounding error from losing a column that fits exactly. A step of zero or
            // less can't be divided by and puts all children in one row.
            const int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)) : n;
            return std::clamp(fit, 1, n);
        }
    }
}

Vec2 GridLayoutGroup::PreferredSize(const std::vector<RectTransform*>& children, Vec2 ownSize) const {
    const int n = static_cast<int>(children.size());
    // A fixed column count may exceed the number of children; the cap keeps unused columns from
    // adding width.
    const int cols = std::min(ColumnCount(children.size(), ownSize), std::max(1, n));
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    auto span = [](int count, float cell, float gap) { return count > 0 ? count * cell + (count - 1) * gap : 0.0f; };
    return {span(cols, cellSize.x, spacing.x) + padding.left + padding.right,
            span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& children, Vec2 ownSize, Vec2 ownPivot) const {
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    const int cols = std::min(ColumnCount(children.size(), ownSize), n);
    const int rows = (n + cols - 1) / cols;
    const Vec2 inner = InnerSize(ownSize);
    const Vec2 block{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    // The block is aligned as a whole, so a short last row still starts at the block's left edge.
    const Vec2 start{padding.left + (inner.x - block.x) * AnchorX(childAlignment),
                     padding.top + (inner.y - block.y) * AnchorYFromTop(childAlignment)};
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        Place(*children[i], {start.x + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)},
              cellSize, ownSize, ownPivot);
    }
}

EMBERLINE_REGISTER(GridLayoutGroup, LayoutGroup) {
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace platform
