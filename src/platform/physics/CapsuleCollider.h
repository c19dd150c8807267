#pragma once
// A capsule around the collider's centre: `height` end to end along the
// `direction` axis, caps of `radius`. Shorter than its diameter it is a sphere.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z

    ColliderShape Shape() const override;
};

}  // namespace platform
