#pragma once
// An axis-aligned box in world space: centre and half sizes.
#include "platform/core/Math.h"

namespace platform {

struct Bounds {
    Vec3 center{};
    Vec3 extents{};  // half the size on each axis

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(Vec3 p) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vec3 p);  // grows the box to hold p
};

}  // namespace platform
