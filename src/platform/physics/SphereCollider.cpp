/*
 * Hands the physics code a sphere collider as a plain shape value, with its centre and radius
 * still unscaled.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

EMBERLINE_REGISTER(SphereCollider, Collider) { t.Field("radius", &SphereCollider::radius); }

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace platform
