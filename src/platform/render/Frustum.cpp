#include "platform/render/Frustum.h"

#include <cmath>

namespace platform {

Frustum Frustum::FromViewProjection(const Mat4& m) {
    // Each plane is the last row plus or minus one of the first three
    // (clip space keeps -w <= x, y, z <= w inside).
    auto row = [&m](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) { return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w}; };
    Frustum f;
    f.planes[0] = add(r3, r0, 1);   // left
    f.planes[1] = add(r3, r0, -1);  // right
    f.planes[2] = add(r3, r1, 1);   // bottom
    f.planes[3] = add(r3, r1, -1);  // top
    f.planes[4] = add(r3, r2, 1);   // near
    f.planes[5] = add(r3, r2, -1);  // far
    return f;
}

bool Frustum::Intersects(const Aabb& b) const {
    for (const Vec4& p : planes) {
        // The box corner farthest along the plane normal decides.
        const float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
        const float dist = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        if (dist + reach < 0) return false;
    }
    return true;
}

Frustum::Side Frustum::Classify(const Aabb& b) const {
    bool inside = true;
    for (const Vec4& p : planes) {
        const float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
        const float dist = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        if (dist + reach < 0) return Side::Outside;
        // Written so that a NaN anywhere leaves the box crossing, never inside.
        if (!(dist - reach >= 0)) inside = false;
    }
    return inside ? Side::Inside : Side::Crossing;
}

}  // namespace platform
