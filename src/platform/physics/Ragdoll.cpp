/*
 * Builds a ragdoll from a bone description, or adopts bodies already in the hierarchy, and
 * switches all its bodies between kinematic and simulated together. Awake adds the missing
 * components, caches the bodies in bodies_, then applies the starting state. Later calls to
 * SetPhysical and AddForceToAll reach the bodies through boneBodies(), which prunes that cache.
 * With `bones` empty nothing is built, and the rigidbodies below this object are used.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

EMBERLINE_REGISTER(Ragdoll, Behaviour) {
    t.Field("bones", &Ragdoll::bones)
        .Field("startPhysical", &Ragdoll::startPhysical)
        .Property("physical", &Ragdoll::isPhysical, &Ragdoll::SetPhysical)
        .Method("SetPhysical", &Ragdoll::SetPhysical);
}

void Ragdoll::Awake() {
    if (!bones.empty()) BuildFromDescription();
    Discover();
    // Must come before the SetPhysical call, which would otherwise only store the value and touch
    // no body.
    built_ = true;
    physical_ = !startPhysical;  // so SetPhysical below applies to every bone
    SetPhysical(startPhysical);
}

// Adds what each described bone lacks: body, collider, then the joints (parents may come later in the list).
void Ragdoll::BuildFromDescription() {
    // Indexed like `bones`, so a parent index looks up its body directly; an entry left null gets
    // no joint, either as child or as parent.
    std::vector<Rigidbody*> made(bones.size(), nullptr);
    for (size_t i = 0; i < bones.size(); ++i) {
        const RagdollBone& d = bones[i];
        GameObject* go = d.bone.Get();
        if (!go) {
            Log::WarningOnce("ragdoll-bone:" + PathOf(gameObject()) + ":" + std::to_string(i),
                             "ragdoll on '" + PathOf(gameObject()) + "': bone " + std::to_string(i) +
                                 " names no object; it is left out");
            continue;
        }
        Rigidbody* rb = go->GetComponent<Rigidbody>();
        // A body already on the object keeps its own mass; the described one applies only to a
        // body added here.
        if (!rb) {
            rb = go->AddComponent<Rigidbody>();
            rb->mass = d.mass;
            rb->SetKinematic(!startPhysical);
        }
        made[i] = rb;
        // An existing collider of whatever kind wins over the description.
        if (!d.collider.empty() && !go->GetComponent<Collider>()) {
            if (d.collider == "box") {
                auto* c = go->AddComponent<BoxCollider>();
                c->size = d.size;
                c->center = d.center;
            } else if (d.collider == "sphere") {
                auto* c = go->AddComponent<SphereCollider>();
                c->radius = d.size.x * 0.5f;
                c->center = d.center;
            } else if (d.collider == "capsule") {
                auto* c = go->AddComponent<CapsuleCollider>();
                // size.x is a diameter and size.y the height: 0.2 and 0.5 give radius 0.1 and
                // height 0.5.
                c->radius = d.size.x * 0.5f;
                c->height = d.size.y;
                c->direction = d.direction;
                c->center = d.center;
            } else {
                Log::WarningOnce("ragdoll-collider:" + d.collider,
                                 "ragdoll: unknown bone collider kind '" + d.collider + "' (box, sphere or capsule)");
            }
        }
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        const RagdollBone& d = bones[i];
        // With three bones, parents 0 to 2 are usable; -1, 3 or the bone's own index leaves it
        // without a joint.
        if (!made[i] || d.parent < 0 || d.parent >= static_cast<int>(bones.size()) || d.parent == static_cast<int>(i))
            continue;
        Rigidbody* parent = made[static_cast<size_t>(d.parent)];
        GameObject* go = made[i]->gameObject();
        if (!parent || go->GetComponent<RagdollJoint>()) continue;
        auto* joint = go->AddComponent<RagdollJoint>();
        joint->connectedBody = parent;
        joint->swing1 = d.swing1;
        joint->swing2 = d.swing2;
        joint->twist = d.twist;
    }
}

void Ragdoll::Discover() {
    bodies_.clear();
    if (!bones.empty()) {
        for (const RagdollBone& d : bones)
            if (GameObject* go = d.bone.Get())
                if (Rigidbody* rb = go->GetComponent<Rigidbody>()) bodies_.push_back(rb);
        return;
    }
    // A rigidbody on the ragdoll's own object is left out, so it is neither switched nor pushed
    // with the bones.
    for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>(true))
        if (rb->gameObject() != gameObject()) bodies_.push_back(rb);
}

const std::vector<Ref<Rigidbody>>& Ragdoll::boneBodies() {
    // Drops dead references first, since callers dereference without a check. Discovery reruns
    // only once none remain, so a body added while others live is not picked up.
    std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return r.IsNull(); });
    if (bodies_.empty()) Discover();
    return bodies_;
}

void Ragdoll::SetPhysical(bool physical) {
    if (!built_) {  // before Awake: a scene value for the start
        startPhysical = physical;
        return;
    }
    if (physical_ == physical) return;
    physical_ = physical;
    for (const Ref<Rigidbody>& r : boneBodies()) {
        Rigidbody* rb = r.Get();
        rb->SetKinematic(!physical);
        if (physical) rb->WakeUp();
    }
}

// Each body receives the full force, not a share: 5 applied to ten bones adds up to 50.
void Ragdoll::AddForceToAll(Vec3 force, ForceMode mode) {
    for (const Ref<Rigidbody>& r : boneBodies()) r->AddForce(force, mode);
}

}  // namespace platform
