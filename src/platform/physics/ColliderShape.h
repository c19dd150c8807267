#pragma once
// A collider's shape as its fields describe it, in the object's local space
// before the object's scale. The world builds its bodies from this and the
// navigation mesh builder reads the same thing through the collider.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Convex };
    Kind kind = Kind::Box;
    Vec3 center{};                              // offset from the object's origin
    Vec3 size{1, 1, 1};                         // box: full size on each axis
    float radius = 0.5f;                        // sphere, capsule
    float height = 2.0f;                        // capsule: end to end, caps included
    int direction = 1;                          // capsule: axis 0 = X, 1 = Y, 2 = Z
    const std::vector<Vec3>* points = nullptr;  // convex: the hull's points (null or empty: no shape)
};

}  // namespace platform
