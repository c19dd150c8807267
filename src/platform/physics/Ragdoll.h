#pragma once
// A ragdoll over an object hierarchy: bone bodies joined by RagdollJoints,
// switched between kinematic (the bones follow their animated transforms) and
// physical (they fall). Prefabs describe it in one of two ways:
//  - `bones` lists each bone object with its parent bone, collider kind, size,
//    mass and joint limits; Awake adds the Rigidbody, collider and joint that
//    a bone lacks;
//  - `bones` left empty: every Rigidbody below this object (this object's own
//    excluded) is a bone, with the colliders and RagdollJoints the prefab put
//    on them.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class GameObject;

struct RagdollBone {
    Ref<GameObject> bone;
    int parent = -1;                   // index in `bones` of the bone it hangs from, -1 for the root bone
    std::string collider = "capsule";  // "capsule", "box", "sphere", or "" to keep the bone's own
    Vec3 size{0.2f, 0.4f, 0.2f};       // box size; capsule / sphere: x = diameter, y = length
    Vec3 center{};                     // collider offset in the bone's space
    int direction = 1;                 // capsule axis
    float mass = 5.0f;
    float swing1 = 30.0f, swing2 = 30.0f, twist = 20.0f;  // joint limits, degrees

    template <class V>
    static void Reflect(V& v) {
        v("bone", &RagdollBone::bone);
        v("parent", &RagdollBone::parent);
        v("collider", &RagdollBone::collider);
        v("size", &RagdollBone::size);
        v("center", &RagdollBone::center);
        v("direction", &RagdollBone::direction);
        v("mass", &RagdollBone::mass);
        v("swing1", &RagdollBone::swing1);
        v("swing2", &RagdollBone::swing2);
        v("twist", &RagdollBone::twist);
    }
};

class Ragdoll : public Behaviour {
public:
    std::vector<RagdollBone> bones;
    bool startPhysical = false;  // fall from the start instead of following the animation

    void Awake() override;

    // Physical: the bones fall and collide; otherwise they follow their transforms.
    void SetPhysical(bool physical);
    bool isPhysical() const { return physical_; }
    // The same push on every bone.
    void AddForceToAll(Vec3 force, ForceMode mode = ForceMode::Force);
    // The bone bodies, root bone first (found again when the hierarchy changed).
    const std::vector<Ref<Rigidbody>>& boneBodies();

private:
    void BuildFromDescription();
    void Discover();
    std::vector<Ref<Rigidbody>> bodies_;
    bool physical_ = false;
    bool built_ = false;
};

}  // namespace platform
