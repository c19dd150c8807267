#pragma once
// A half-line from a camera through a screen point (ScreenPointToRay).
#include "platform/core/Math.h"

namespace platform {

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
