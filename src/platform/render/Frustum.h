#pragma once
// The six planes of a camera's view volume, taken from its view-projection
// matrix; a box outside any plane is not seen.
#include "platform/core/Math.h"
#include "platform/render/Aabb.h"

namespace platform {

struct Frustum {
    enum class Side { Outside, Crossing, Inside };
    Vec4 planes[6];  // (normal, d) with normal·p + d >= 0 inside

    static Frustum FromViewProjection(const Mat4& viewProjection);
    bool Intersects(const Aabb& box) const;
    // Outside when Intersects is false; Inside when the whole box is in
    // (every box within it then intersects too); Crossing otherwise.
    Side Classify(const Aabb& box) const;
};

}  // namespace platform
