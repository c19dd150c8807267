/*
 * Registers the capsule's three fields by name and copies them, with the inherited centre, into a
 * plain ColliderShape, leaving scale and pose for the caller to apply.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

EMBERLINE_REGISTER(CapsuleCollider, Collider) {
    t.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace platform
