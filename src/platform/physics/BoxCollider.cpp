/*
 * Registers the box's `size` field by name and describes the collider as a Box shape in Shape().
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

EMBERLINE_REGISTER(BoxCollider, Collider) { t.Field("size", &BoxCollider::size); }

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace platform
