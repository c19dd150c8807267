#pragma once
// One scene's physics world (Bullet behind an opaque implementation). The
// PhysicsSystem creates it when the scene loads, steps it every fixed step
// and shuts it down before the scene's objects go; colliders, bodies and
// joints register themselves from their enable / disable hooks. Game code
// uses Physics.h and the components; this is the engine side.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
struct PhysicsColliderData;
class RagdollJoint;
class Rigidbody;
class Scene;
enum class ForceMode;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Find(const Scene& scene);  // null when the scene has none yet
    static PhysicsWorld& For(Scene& scene);         // created on first use
    Scene& scene() const;

    // Membership. Additions are built lazily, at the next step, query or body call.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool deliverExits);
    // A collider's record, made with the collider and kept by it while it is
    // out of every world, so switching a pooled object on allocates nothing.
    static PhysicsColliderData* NewColliderRecord();
    static void FreeColliderRecord(PhysicsColliderData* record);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(RagdollJoint& joint);
    void RemoveJoint(RagdollJoint& joint);

    // Body state, for Rigidbody (the body must be registered here).
    Vec3 Velocity(const Rigidbody& body);
    void SetVelocity(Rigidbody& body, Vec3 v);
    Vec3 AngularVelocity(const Rigidbody& body);
    void SetAngularVelocity(Rigidbody& body, Vec3 w);
    void AddForce(Rigidbody& body, Vec3 force, ForceMode mode);
    void AddForceAtPosition(Rigidbody& body, Vec3 force, Vec3 position, ForceMode mode);
    void AddTorque(Rigidbody& body, Vec3 torque, ForceMode mode);
    void KinematicChanged(Rigidbody& body);
    Vec3 WorldCenterOfMass(const Rigidbody& body);
    void Move(Rigidbody& body, const Vec3* position, const Quat* rotation);  // either may be null
    void Sleep(Rigidbody& body);
    void WakeUp(Rigidbody& body);
    bool IsSleeping(const Rigidbody& body);

    // Queries (unit direction); hits append to `out` where there is one.
    bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, int layerMask, RaycastHit& hit);
    void RaycastAll(Vec3 origin, Vec3 dir, float maxDistance, int layerMask, std::vector<RaycastHit>& out);
    bool SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, int layerMask, RaycastHit& hit);
    void OverlapSphere(Vec3 centre, float radius, int layerMask, std::vector<Collider*>& out);

    // Settings.
    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // One fixed step: transforms in, simulate, poses out, trigger and contact hooks.
    void Step(float dt);
    // Transforms in and pending additions built, without simulating.
    void SyncTransforms();
    // The scene is unloading: let go of every component, accept no new ones.
    void Shutdown();
    bool IsShutDown() const;

    // Counts, for tests and the console.
    int ColliderCount() const;
    int BodyCount() const;
    int JointCount() const;
    int TriggerPairCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
