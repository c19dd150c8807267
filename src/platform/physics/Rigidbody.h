#pragma once
// A body that physics moves. Its colliders are those on its object and on
// children without a Rigidbody of their own. Dynamic bodies are moved by the
// world and write their pose back to the transform after each fixed step;
// kinematic bodies follow their transform (animation, code) and push dynamic
// ones out of the way. A disabled Rigidbody counts as none: its colliders turn
// into level geometry. Forces and velocities are in world units per second.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

class PhysicsWorld;
struct PhysicsBodyData;

enum class ForceMode {
    Force,           // mass * distance / time^2, spread over the next fixed step
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
    Acceleration,    // distance / time^2 over the next fixed step, whatever the mass
};

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;
    float drag = 0.0f;  // slows the velocity by drag * dt per step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isStatic = false;  // a kinematic body flagged static is level geometry (the navmesh sees it)
    int constraints = kFreezeNone;
    // False: while kinematic the body is there for queries only (rays, sphere
    // casts, overlaps see its colliders); nothing collides with it, it sets
    // off no trigger and costs the physics step nothing. The ragdoll bones of
    // a living zombie: they follow the animation until the body falls.
    bool pushesWhileKinematic = true;

    ~Rigidbody() override;

    // Kinematic bodies follow their transform; switching back makes the body fall again.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool freezeRotation() const { return (constraints & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool freeze);

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second around each world axis
    void SetAngularVelocity(Vec3 w);
    Vec3 worldCenterOfMass() const;

    // Pushes through the centre of mass (world / local directions).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push at a world point: also spins the body.
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // A blast at `centre`: pushes along centre -> centre of mass, with the centre
    // lowered by `upwardsModifier` (lifts the body), full `power` at the centre
    // falling linearly to 0 at `radius`, nothing beyond it (radius <= 0: no falloff).
    void AddExplosionForce(float power, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Kinematic bodies travel there during the next step (pushing what they meet);
    // dynamic bodies are placed there at once.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsBodyData* body_ = nullptr;
    bool isKinematic_ = false;
    // Until the world has built the body, velocities and pushes wait here.
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    Vec3 pendingForce_{};
    Vec3 pendingTorque_{};
};

}  // namespace platform
