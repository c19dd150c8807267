#pragma once
// Physics queries and settings for game code. Queries look into the active
// scene's world and the kept scene's, see the poses of the last fixed step
// (plus colliders enabled since), and never report trigger colliders. Layer
// masks have bit `1 << layer` set for each layer to look at.
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class GameObject;

class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);  // every layer but "ignore raycast"
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest hit along a ray; a ray starting inside a collider does not see that collider.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, int layerMask = kAllLayers);
    // Every hit along a ray, nearest first, into a caller buffer (cleared first); returns the count.
    static int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                          int layerMask = kAllLayers);
    // The first collider a moving sphere touches; colliders it overlaps at the start are skipped.
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                           int layerMask = kAllLayers);
    // Colliders touching or inside a sphere, into a caller buffer (cleared first); returns the count.
    static int OverlapSphere(Vec3 centre, float radius, int layerMask, std::vector<Collider*>& out);
    // Whether anything lies between two points (nearest hit from `start`).
    static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask = kAllLayers);
    static bool Linecast(Vec3 start, Vec3 end, int layerMask = kAllLayers);

    // The active scene's collision matrix (layers 0 … 31; a new scene starts with every pair colliding).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vec3 gravity();
    static void SetGravity(Vec3 gravity);

    // Pushes transforms moved since the last fixed step into the worlds now, for
    // a query that must see them this frame. The fixed step does it anyway.
    static void SyncTransforms();

    // For particle systems that ask for collisions: `hit`'s object (and its
    // body's object) get OnParticleCollision(particleSystemObject), and the
    // particle system's object gets OnParticleCollision(hit's object).
    static void DeliverParticleCollision(GameObject& particleSystemObject, Collider& hit);
};

// Adds the physics system to the frame loop (once; later calls do nothing).
void InstallPhysics();

}  // namespace platform
