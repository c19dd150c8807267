/*
 * Casts a ray along one particle's step and, on a hit, reports the point and delivers the
 * collision before returning.
 */
#include "platform/fx/ParticleContacts.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platform {

bool ParticleContacts::available() { return true; }

bool ParticleContacts::StepAndDeliver(GameObject& ps, Vec3 from, Vec3 to, int layerMask, Vec3& point) {
    const Vec3 step = to - from;
    const float length = step.Length();
    // Avoids dividing by zero below; length also limits the ray to this step.
    if (length < 1e-6f) return false;
    RaycastHit hit;
    if (!Physics::Raycast(from, step / length, hit, length, layerMask) || !hit.collider) return false;
    point = hit.point;
    Physics::DeliverParticleCollision(ps, *hit.collider);
    return true;
}

}  // namespace platform
