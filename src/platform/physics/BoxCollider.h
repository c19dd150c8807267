#pragma once
// A box around the collider's centre.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  // full size in local units

    ColliderShape Shape() const override;
};

}  // namespace platform
