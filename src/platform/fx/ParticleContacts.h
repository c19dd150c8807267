#pragma once
// How particles find what they hit: a ray along each particle's step through
// the physics world, and the contact handed to both objects' behaviours
// (OnParticleCollision). Without the physics module nothing is ever hit.
#include "platform/core/Math.h"

namespace platform {

class GameObject;

class ParticleContacts {
public:
    static bool available();  // physics is part of this build
    // Whether the step from `from` to `to` hits a (non-trigger) collider on
    // `layerMask`; on a hit, `point` is where, and the contact is delivered.
    static bool StepAndDeliver(GameObject& particleSystemObject, Vec3 from, Vec3 to, int layerMask, Vec3& point);
};

}  // namespace platform
