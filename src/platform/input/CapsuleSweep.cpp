#include "platform/input/CapsuleSweep.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/ShapeQueries.h"

namespace platform {

void CapsuleSweep::SetShape(Vec3 centreOffset, float radius, float height) {
    centre_ = centreOffset;
    radius_ = std::max(radius, 0.01f);
    halfSegment_ = std::max(height * 0.5f - radius_, 0.0f);
    // Spheres no further apart than a radius: a ledge between two of them
    // reaches at most 13 % of a radius into the capsule.
    spheres_ = halfSegment_ > 0 ? 1 + static_cast<int>(std::ceil(2 * halfSegment_ / radius_)) : 1;
    overlaps_.reserve(32);
    rays_.reserve(16);
}

void CapsuleSweep::SetSelf(const Collider* collider, const Rigidbody* body) {
    self_ = collider;
    selfBody_ = body;
}

Vec3 CapsuleSweep::lowerCentre() const { return centre_ - Vec3::Up() * halfSegment_; }
Vec3 CapsuleSweep::feetOffset() const { return lowerCentre() - Vec3::Up() * radius_; }

Vec3 CapsuleSweep::SphereOffset(int i) const {
    if (spheres_ == 1) return centre_;
    const float t = static_cast<float>(i) / static_cast<float>(spheres_ - 1);
    return lowerCentre() + Vec3::Up() * (2 * halfSegment_ * t);
}

bool CapsuleSweep::IsSelf(const Collider* collider, const Rigidbody* body) const {
    return collider == self_ || (selfBody_ && body == selfBody_);
}

bool CapsuleSweep::CastSphere(Vec3 centre, Vec3 direction, float distance, RaycastHit& hit) const {
    RaycastHit h;
    if (!Physics::SphereCast(centre, radius_, direction, h, distance, layerMask)) return false;
    if (IsSelf(h.collider, h.rigidbody)) return false;
    hit = h;
    return true;
}

bool CapsuleSweep::Cast(Vec3 position, Vec3 direction, float distance, RaycastHit& hit) const {
    bool found = false;
    RaycastHit h;
    for (int i = 0; i < spheres_; ++i) {
        if (!CastSphere(position + SphereOffset(i), direction, distance, h)) continue;
        hit = h;
        distance = h.distance;  // the next sphere must beat it
        found = true;
    }
    return found;
}

bool CapsuleSweep::CastFeet(Vec3 position, Vec3 direction, float distance, RaycastHit& hit) const {
    return CastSphere(position + lowerCentre(), direction, distance, hit);
}

Vec3 CapsuleSweep::SurfaceNormal(const RaycastHit& hit, Vec3 sphereCentre) const {
    Vec3 into{hit.point.x - sphereCentre.x, 0, hit.point.z - sphereCentre.z};
    into = into.Normalized();
    const Vec3 origin = hit.point + Vec3::Up() * 0.05f + into * 0.01f;
    // Every hit: the world may still see our own capsule a frame behind, right there.
    Physics::RaycastAll(origin, Vec3::Down(), rays_, 0.1f, layerMask);
    for (const RaycastHit& ray : rays_)
        if (!IsSelf(ray.collider, ray.rigidbody)) return ray.normal;
    return hit.normal;
}

Vec3 CapsuleSweep::Unstick(Vec3 position, float gap) {
    // A few passes, each out of the deepest overlap: corners take two.
    for (int pass = 0; pass < 4; ++pass) {
        Vec3 push;
        float deepest = 0;
        for (int i = 0; i < spheres_; ++i) {
            const Vec3 c = position + SphereOffset(i);
            Physics::OverlapSphere(c, radius_, layerMask, overlaps_);
            for (Collider* other : overlaps_) {
                if (IsSelf(other, other->attachedRigidbody())) continue;
                const ColliderShape shape = other->Shape();
                if (shape.kind == ColliderShape::Kind::Convex) continue;  // the sweeps keep us off hulls
                const Transform* t = other->transform();
                const WorldShape world =
                    WorldShape::From(shape, t->position(), t->rotation(), t->lossyScale(), nullptr);
                const Vec3 away = c - ShapeQueries::ClosestPoint(world, c);
                const float d = away.Length();
                if (d < 1e-5f) continue;  // the centre is inside: no direction to leave by
                Vec3 out = away * ((radius_ + gap - d) / d);
                // Something that moves (a zombie's body, a falling bone) shoves the
                // player aside but never down: the floor holds his feet up, and a
                // centre pushed into the floor could never be pushed back out.
                if (!other->IsStaticGeometry() && out.y < 0) out.y = 0;
                const float depth = out.Length();
                if (radius_ + gap - d > 0 && depth > deepest) {
                    deepest = depth;
                    push = out;
                }
            }
        }
        if (deepest <= 1e-5f) break;
        // The push is a move like any other: it stops short of level geometry
        // (and of bodies it did not start inside) rather than entering a wall.
        const Vec3 direction = push / deepest;
        RaycastHit hit;
        float travel = deepest;
        if (Cast(position, direction, deepest + gap, hit))
            travel = std::min(travel, std::max(hit.distance - gap, 0.0f));
        if (travel <= 1e-5f) break;
        position += direction * travel;
    }
    return position;
}

}  // namespace platform
