#pragma once
// One hit of a ray or sphere cast. The pointers are valid during the frame of
// the query only: keep a Ref to the collider if you need it later.
#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{};        // on the collider's surface
    Vec3 normal{};       // surface normal there
    float distance = 0;  // from the origin to the hit (sphere casts: how far the sphere travelled)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;         // the collider's body, or null
    GameObject* rigidbodyObject = nullptr;  // that body's object, or null

    GameObject* gameObject() const;  // the collider's own object
    Transform* transform() const;    // the body's transform when there is one, else the collider's
};

}  // namespace platform
