#pragma once
// Switches a zombie body between the animated state (one capsule on the root,
// navigation and animation on) and the physical ragdoll (bone bodies and bone
// colliders on), and launches the ragdoll with a push or a blast.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class BoxCollider;
class CapsuleCollider;
class Collider;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace platform

namespace game {

class RagdollZombie : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::Rigidbody>> bonesRB;        // every body of the zombie, the root's included
    std::vector<platform::Ref<platform::Collider>> bonesColliders;  // every box collider of the bones
    platform::Ref<platform::CapsuleCollider> capsuleCollider;       // the root's capsule, used while alive
    platform::Ref<platform::CapsuleCollider> headCollider;          // the head-shot target on "Head"
    platform::Ref<platform::Rigidbody> rootRB;
    platform::Ref<platform::Rigidbody> spineRB;  // on "Spine_jnt": forces go here
    platform::Ref<platform::Animator> _anim;
    platform::Ref<platform::NavMeshAgent> _agent;
    bool isRagdolled = false;

    // Fills the references above (every start of the zombie).
    void InitializeBones();
    // Bones kinematic (they follow the animation) or physical; resting bones are out of the physics world.
    void SetKinematicBones(bool active);
    // Bone colliders on or off.
    void SetColliderBones(bool active);
    // The body falls: bones physical, capsule and head off, agent and animation off.
    void RagdollEnable();
    // Back to the animated body, bones where the rig had them, for a reused zombie.
    void RagdollDisable();
    // A push on the spine (a bullet or a blow) or a blast with its centre.
    void RagdollForce(platform::Vec3 force);
    void RagdollForce(float explosionForce, platform::Vec3 explosionPosition, float explosionRadius,
                      float upwardsModifier);

private:
    struct RestPose {
        platform::Ref<platform::Transform> bone;
        platform::Vec3 position;
        platform::Quat rotation;
    };
    void WakeBones(bool awake);
    void RecordRestPose();
    void RestoreRestPose();
    std::vector<RestPose> restPose_;
};

}  // namespace game
