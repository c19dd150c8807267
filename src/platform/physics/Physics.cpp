/*
 * Static entry points that pass game code's physics calls on to the per-scene PhysicsWorld
 * objects. Queries first check their arguments, then visit the active and the kept scene's worlds
 * and merge the results into one answer. Layer and gravity settings go to the active scene's world
 * alone. Particle collisions involve no world: they are handed straight to the behaviours on the
 * objects concerned.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// The longest ray we trace: far beyond any level, short enough for exact float maths.
constexpr float kMaxQueryDistance = 1e6f;

// The worlds a query looks into: the active scene's, then the kept scene's.
template <typename F>
void ForEachWorld(F&& f) {
    // Either scene may be null, have no world or have one already shut down; such entries are
    // skipped, so a query simply finds nothing there.
    SceneManager& sm = SceneManager::Instance();
    Scene* scenes[2] = {sm.activeScene(), sm.keptScene()};
    for (Scene* s : scenes)
        if (PhysicsWorld* w = s ? PhysicsWorld::Find(*s) : nullptr; w && !w->IsShutDown()) f(*w);
}

// A usable direction and length, or false for a degenerate query.
bool Prepare(Vec3& dir, float& maxDistance) {
    // The direction is normalised so that distances are in world units: direction (0, 0, 5) with
    // maxDistance 10 searches 10 units, not 50. The default infinite distance is cut to
    // kMaxQueryDistance, while a distance of 0 is accepted.
    const float len = dir.Length();
    if (!(len > 1e-12f) || !(maxDistance >= 0)) return false;  // also rejects NaN
    dir = dir / len;
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

// Null only when there is no active scene, which is the one case the settings functions below have
// to handle.
PhysicsWorld* ActiveWorld() {
    Scene* s = SceneManager::Instance().activeScene();
    return s ? &PhysicsWorld::For(*s) : nullptr;
}

// Disabled behaviours are called too; only those not yet awake or waiting to be destroyed are
// passed over. The size is read again on every pass, since a hook may change the component list
// during the walk.
template <typename F>
void ForEachBehaviour(GameObject* go, F&& f) {
    if (!go) return;
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(comps[i].get());
        if (b && b->HasAwoken() && !b->IsPendingDestroy()) f(*b);
    }
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    if (!Prepare(direction, maxDistance)) return false;
    bool found = false;
    ForEachWorld([&](PhysicsWorld& w) {
        // Each world writes to its own local hit, so the caller's `hit` changes only on success.
        // If the active world hits at 8 units, the kept world is searched over 8 units and
        // replaces that result only with a hit of its own.
        RaycastHit h;
        if (w.Raycast(origin, direction, maxDistance, layerMask, h)) {
            hit = h;
            maxDistance = h.distance;  // the next world must beat it
            found = true;
        }
    });
    return found;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

int Physics::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance, int layerMask) {
    hits.clear();
    if (!Prepare(direction, maxDistance)) return 0;
    ForEachWorld([&](PhysicsWorld& w) { w.RaycastAll(origin, direction, maxDistance, layerMask, hits); });
    // Both worlds write into the same buffer, so sorting is what puts their hits in one
    // near-to-far order. Hits at equal distance come in no particular order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    // A zero radius is allowed; a negative or NaN one fails the negated comparison.
    if (!Prepare(direction, maxDistance) || !(radius >= 0)) return false;
    bool found = false;
    ForEachWorld([&](PhysicsWorld& w) {
        RaycastHit h;
        if (w.SphereCast(origin, radius, direction, maxDistance, layerMask, h)) {
            hit = h;
            maxDistance = h.distance;
            found = true;
        }
    });
    return found;
}

int Physics::OverlapSphere(Vec3 centre, float radius, int layerMask, std::vector<Collider*>& out) {
    // Cleared before the radius check, so a rejected call leaves an empty list and not the
    // previous query's colliders. The result is not sorted by distance.
    out.clear();
    if (!(radius >= 0)) return 0;
    ForEachWorld([&](PhysicsWorld& w) { w.OverlapSphere(centre, radius, layerMask, out); });
    return static_cast<int>(out.size());
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask) {
    const Vec3 d = end - start;
    const float len = d.Length();
    // Coinciding points give no direction to trace. Otherwise the length becomes the ray's limit:
    // from (0,0,0) to (0,0,4) it searches 4 units, and Raycast normalises `d` itself.
    if (len < 1e-12f) return false;
    return Raycast(start, d, hit, len, layerMask);
}

bool Physics::Linecast(Vec3 start, Vec3 end, int layerMask) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The kept scene's world has its own matrix and is left as it is; with no active scene the
    // call does nothing.
    if (PhysicsWorld* w = ActiveWorld()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = ActiveWorld();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = ActiveWorld();
    return w ? w->gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 g) {
    if (PhysicsWorld* w = ActiveWorld()) w->SetGravity(g);
}

void Physics::SyncTransforms() {
    // Covers the same worlds as the queries, so that moved colliders in the kept scene are seen as
    // well.
    ForEachWorld([](PhysicsWorld& w) { w.SyncTransforms(); });
}

void Physics::DeliverParticleCollision(GameObject& particleSystemObject, Collider& hit) {
    // Refs: a hook may destroy either side right away (tools do).
    Ref<GameObject> system(&particleSystemObject);
    Ref<Collider> collider(&hit);
    GameObject* hitObject = hit.gameObject();
    Ref<GameObject> hitRef(hitObject);
    ForEachBehaviour(hitObject, [&](Behaviour& b) { b.OnParticleCollision(particleSystemObject); });
    // The collider is needed again to find its body, so this part is skipped once a hook has
    // destroyed it. A body on the hit object itself is skipped too, or its behaviours would be
    // told twice.
    if (collider && system) {
        Rigidbody* rb = hit.attachedRigidbody();
        if (rb && rb->gameObject() != hitObject)
            ForEachBehaviour(rb->gameObject(), [&](Behaviour& b) { b.OnParticleCollision(particleSystemObject); });
    }
    // This asks for the hit object, not the collider: if only the collider component was
    // destroyed, the particle system still hears of the collision.
    if (system && hitRef)
        ForEachBehaviour(&particleSystemObject, [&](Behaviour& b) { b.OnParticleCollision(*hitObject); });
}

}  // namespace platform
