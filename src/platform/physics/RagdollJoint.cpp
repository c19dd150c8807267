/*
 * Exposes the joint's pivot, axes and limits for registration and keeps its place in the scene's
 * PhysicsWorld in step with the component: enabling adds it, disabling or destroying takes it out
 * through `world_`, which this code only reads.
 */
#include "platform/physics/RagdollJoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

EMBERLINE_REGISTER(RagdollJoint, Behaviour) {
    t.Field("connectedBody", &RagdollJoint::connectedBody)
        .Field("anchor", &RagdollJoint::anchor)
        .Field("axis", &RagdollJoint::axis)
        .Field("swingAxis", &RagdollJoint::swingAxis)
        .Field("swing1", &RagdollJoint::swing1)
        .Field("swing2", &RagdollJoint::swing2)
        .Field("twist", &RagdollJoint::twist);
}

RagdollJoint::~RagdollJoint() {
    if (world_) world_->RemoveJoint(*this);
}

void RagdollJoint::OnEnable() {
    // An object in no scene has no world to join.
    if (Scene* scene = gameObject()->scene()) PhysicsWorld::For(*scene).AddJoint(*this);
}

void RagdollJoint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

}  // namespace platform
