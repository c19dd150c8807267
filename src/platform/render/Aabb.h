#pragma once
// An axis-aligned box in world space (centre and half sizes): what the
// visibility pass tests against camera frustums.
#include "platform/core/Math.h"

namespace platform {

struct Aabb {
    Vec3 center{};
    Vec3 extents{};  // half the size on each axis

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    static Aabb FromMinMax(Vec3 lo, Vec3 hi);
    // The box around this box after `m` (rotated boxes grow, never shrink).
    Aabb Transformed(const Mat4& m) const;
    void Encapsulate(Vec3 p);  // grows the box to hold p
};

}  // namespace platform
