#pragma once
// The player's capsule moving through the physics world. It stands upright
// and is swept as a row of spheres along its axis, no more than a radius
// apart: exact against floors, walls and steps, within a few centimetres
// against an edge at waist height. Unstick pushes it out of whatever moved
// into it (a zombie, a loose crate). The player's own colliders are never
// obstacles. Nothing here allocates once the overlap buffer has grown.
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Rigidbody;

class CapsuleSweep {
public:
    // The capsule around `position + centreOffset` (world axes), `height` end to end.
    void SetShape(Vec3 centreOffset, float radius, float height);
    // The player's own collider and body, which the sweeps see through.
    void SetSelf(const Collider* collider, const Rigidbody* body);
    int layerMask = -1;

    float radius() const { return radius_; }
    Vec3 feetOffset() const;   // the lowest point of the capsule from the position
    Vec3 lowerCentre() const;  // the centre of the lower cap from the position

    // The nearest obstacle meeting the capsule at `position` moved along the
    // unit `direction`, within `distance`.
    bool Cast(Vec3 position, Vec3 direction, float distance, RaycastHit& hit) const;
    // The same for the lower cap alone: what the player stands on.
    bool CastFeet(Vec3 position, Vec3 direction, float distance, RaycastHit& hit) const;
    // The surface a sweep met, seen from just above the contact: a cap
    // resting on the rim of a step touches the rim at a slant, but the
    // ground there is the step's flat top.
    Vec3 SurfaceNormal(const RaycastHit& hit, Vec3 sphereCentre) const;
    // Moves the capsule out of the solid colliders it overlaps, `gap` clear of
    // them; moving bodies push it aside or up, never down, and no push carries
    // it into something it was not already inside.
    Vec3 Unstick(Vec3 position, float gap);

private:
    bool IsSelf(const Collider* collider, const Rigidbody* body) const;
    Vec3 SphereOffset(int i) const;
    bool CastSphere(Vec3 centre, Vec3 direction, float distance, RaycastHit& hit) const;

    Vec3 centre_;
    float radius_ = 0.5f;
    float halfSegment_ = 0.5f;  // from the capsule's centre to each cap's centre
    int spheres_ = 2;
    const Collider* self_ = nullptr;
    const Rigidbody* selfBody_ = nullptr;
    std::vector<Collider*> overlaps_;
    mutable std::vector<RaycastHit> rays_;
};

}  // namespace platform
