#pragma once
// What OnCollisionEnter reports about the other side of a new contact.
#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    GameObject* gameObject = nullptr;  // the other body's object, or the other collider's when it has no body
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or null
    Vec3 point{};                      // first contact point, world space
    Vec3 normal{};                     // contact normal, pointing from the other side toward the receiver
    Vec3 relativeVelocity{};           // the other side's velocity minus the receiver's, just before the contact
};

}  // namespace platform
