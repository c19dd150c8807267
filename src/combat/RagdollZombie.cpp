/*
 * Switches a zombie between an animated body and a loose ragdoll, and back again for reuse.
 * InitializeBones has to run first: it gathers the bodies, colliders and components that the other
 * methods switch, and records the rest pose. RagdollEnable then hands the bones to physics and
 * turns off the animator and agent, RagdollDisable reverses this, and RagdollForce pushes the
 * fallen body.
 */
#include "combat/RagdollZombie.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace game {

// The lists are cleared before they are filled, so a second call does not double them. A part that
// is not found is left null, and the other methods skip it.
void RagdollZombie::InitializeBones() {
    GameObject* self = gameObject();
    bonesRB.clear();
    for (Rigidbody* rb : self->GetComponentsInChildren<Rigidbody>(true)) bonesRB.emplace_back(rb);
    bonesColliders.clear();
    // Starts from the children, so a box collider on the root itself stays out of the list and is
    // not switched with the bones.
    for (Transform* child : transform()->children())
        for (BoxCollider* c : child->gameObject()->GetComponentsInChildren<BoxCollider>(true))
            bonesColliders.emplace_back(c);
    capsuleCollider = self->GetComponent<CapsuleCollider>();
    GameObject* head = self->FindChild("Head");
    headCollider = head ? head->GetComponent<CapsuleCollider>() : nullptr;
    rootRB = self->GetComponent<Rigidbody>();
    GameObject* spine = self->FindChild("Spine_jnt");
    spineRB = spine ? spine->GetComponent<Rigidbody>() : nullptr;
    _anim = self->GetComponent<Animator>();
    _agent = self->GetComponent<NavMeshAgent>();
    // The rig as built is the pose a reused zombie stands up in again.
    if (restPose_.empty() && !isRagdolled) RecordRestPose();
}

// The list can hold the root's body too, which is why both switches set the root separately
// afterwards.
void RagdollZombie::SetKinematicBones(bool active) {
    for (const auto& rb : bonesRB)
        if (rb) rb->SetKinematic(active);
}

void RagdollZombie::SetColliderBones(bool active) {
    for (const auto& c : bonesColliders)
        if (c) c->SetEnabled(active);
}

// Does nothing on a zombie that is already down. The bone bodies come back into physics before
// they are set free, and the standing capsules go off as the bone boxes come on.
void RagdollZombie::RagdollEnable() {
    if (isRagdolled) return;
    isRagdolled = true;
    WakeBones(true);
    SetKinematicBones(false);
    SetColliderBones(true);
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    if (headCollider) headCollider->SetEnabled(false);
    // The root stays where it died while the bones fall.
    if (rootRB) rootRB->SetKinematic(true);
    // The agent and the animator would otherwise go on moving the zombie against the physics.
    if (_agent) _agent->SetEnabled(false);
    if (_anim) _anim->SetEnabled(false);
}

// Has no early return, so it also brings a zombie that never fell into the animated state. The
// bones are made kinematic and taken out of physics before the pose is restored, so that nothing
// moves them afterwards but the animation.
void RagdollZombie::RagdollDisable() {
    isRagdolled = false;
    SetKinematicBones(true);
    SetColliderBones(false);
    WakeBones(false);
    // A body that fell apart last time stands in the rig's pose again
    // before the animation and the agent take over.
    RestoreRestPose();
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    if (headCollider) headCollider->SetEnabled(true);
    if (rootRB) rootRB->SetKinematic(true);
    if (_agent) _agent->SetEnabled(true);
    if (_anim) _anim->SetEnabled(true);
}

// Pushes the spine alone; the joined bones follow it. Call it after RagdollEnable, since a
// kinematic body does not react to forces.
void RagdollZombie::RagdollForce(Vec3 force) {
    if (spineRB) spineRB->AddForce(force);
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
}

// The same push for explosions, with its strength and direction worked out from the blast's
// centre.
void RagdollZombie::RagdollForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                                 float upwardsModifier) {
    if (spineRB) spineRB->AddExplosionForce(explosionForce, explosionPosition, explosionRadius, upwardsModifier);
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
}

// While the zombie is animated its bone bodies have nothing to do (their
// colliders are off, they are kinematic): they leave the physics world, so a
// horde costs one body per zombie instead of twelve. The head-shot capsule then
// rides on the root's body.
void RagdollZombie::WakeBones(bool awake) {
    // The root is left out, so its body stays in physics in both states.
    const Rigidbody* root = rootRB.Get();
    for (const auto& rb : bonesRB)
        if (Rigidbody* b = rb.Get(); b && b != root) b->SetEnabled(awake);
}

// Walks the whole tree below the root with a stack in place of recursion. The root is not
// recorded, so restoring the pose does not move the zombie back to an old place.
void RagdollZombie::RecordRestPose() {
    std::vector<Transform*> pending(transform()->children().begin(), transform()->children().end());
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        restPose_.push_back({t, t->localPosition(), t->localRotation()});
        for (Transform* c : t->children()) pending.push_back(c);
    }
}

void RagdollZombie::RestoreRestPose() {
    for (const RestPose& p : restPose_)
        if (Transform* t = p.bone.Get()) {
            // The values are relative to the parent, so the bones can be restored in any order.
            t->SetLocalPosition(p.position);
            t->SetLocalRotation(p.rotation);
        }
}

// RagdollForce is registered twice, and each cast picks one of its two overloads.
EMBERLINE_REGISTER(RagdollZombie, platform::Behaviour) {
    t.Field("bonesRB", &RagdollZombie::bonesRB)
        .Field("bonesColliders", &RagdollZombie::bonesColliders)
        .Field("capsuleCollider", &RagdollZombie::capsuleCollider)
        .Field("headCollider", &RagdollZombie::headCollider)
        .Field("rootRB", &RagdollZombie::rootRB)
        .Field("spineRB", &RagdollZombie::spineRB)
        .Field("isRagdolled", &RagdollZombie::isRagdolled)
        .Method("InitializeBones", &RagdollZombie::InitializeBones)
        .Method("SetKinematicBones", &RagdollZombie::SetKinematicBones)
        .Method("SetColliderBones", &RagdollZombie::SetColliderBones)
        .Method("RagdollEnable", &RagdollZombie::RagdollEnable)
        .Method("RagdollDisable", &RagdollZombie::RagdollDisable)
        .Method("RagdollForce", static_cast<void (RagdollZombie::*)(Vec3)>(&RagdollZombie::RagdollForce))
        .Method("RagdollForce",
                static_cast<void (RagdollZombie::*)(float, Vec3, float, float)>(&RagdollZombie::RagdollForce));
}

}  // namespace game
