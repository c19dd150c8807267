#pragma once
// A sphere around the collider's centre; the largest scale axis scales it.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape Shape() const override;
};

}  // namespace platform
