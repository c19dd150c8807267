/*
 * Builds, transforms and grows boxes, switching between the stored centre and half sizes and the
 * two-corner form.
 */
#include "platform/render/Aabb.h"

#include <algorithm>
#include <cmath>

namespace platform {

Aabb Aabb::FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

Aabb Aabb::Transformed(const Mat4& m) const {
    // Each world half-size is the sum of the absolute projections of the local axes.
    Aabb out;
    out.center = m.MultiplyPoint(center);
    // A quarter turn about Z swaps the first two: extents (2, 1, 3) become (1, 2, 3).
    for (int r = 0; r < 3; ++r) {
        const float e =
            std::fabs(m.At(r, 0)) * extents.x + std::fabs(m.At(r, 1)) * extents.y + std::fabs(m.At(r, 2)) * extents.z;
        (r == 0 ? out.extents.x : r == 1 ? out.extents.y : out.extents.z) = e;
    }
    return out;
}

// Starts from the current box, so a default one already holds the origin.
void Aabb::Encapsulate(Vec3 p) {
    Vec3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    *this = FromMinMax(lo, hi);
}

}  // namespace platform
