/*
 * Tests and grows boxes axis by axis from centre and half sizes; touching faces count as inside or
 * overlapping.
 */
#include "platform/physics/Bounds.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool Bounds::Contains(Vec3 p) const {
    return std::fabs(p.x - center.x) <= extents.x && std::fabs(p.y - center.y) <= extents.y &&
           std::fabs(p.z - center.z) <= extents.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::fabs(center.y - o.center.y) <= extents.y + o.extents.y &&
           std::fabs(center.z - o.center.z) <= extents.z + o.extents.z;
}

void Bounds::Encapsulate(Vec3 p) {
    // Both corners are taken before centre changes. On one axis, -1..1 grown to 3 gives centre 1,
    // extent 2.
    Vec3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

}  // namespace platform
