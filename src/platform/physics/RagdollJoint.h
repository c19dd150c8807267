#pragma once
// A cone-twist joint between this object's Rigidbody and `connectedBody`
// (a shoulder, a knee): the bones may twist around `axis` by up to `twist`
// degrees each way and swing away from it by `swing1` degrees around
// `swingAxis` and `swing2` degrees around the third axis. Without a connected
// body the bone hangs from the point in the world where the joint was made.
// Jointed bodies do not collide with each other.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct PhysicsJointData;

class RagdollJoint : public Behaviour {
public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor{};            // pivot in this object's local space
    Vec3 axis{0, 1, 0};       // twist axis, local space
    Vec3 swingAxis{0, 0, 1};  // local space
    float swing1 = 30.0f;     // degrees
    float swing2 = 30.0f;
    float twist = 20.0f;

    ~RagdollJoint() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsJointData* entry_ = nullptr;
};

}  // namespace platform
