#pragma once
// Base of every collider shape. A collider is a Behaviour: enabling it puts it
// into its scene's physics world, disabling takes it out (trigger exits are
// delivered then). Without a Rigidbody on its object or a parent it is static
// level geometry; with one it moves with that body. Triggers only report
// overlaps: queries and contacts never see them.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct PhysicsColliderData;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec3 center{};  // offset of the shape in the object's local space

    Collider();
    ~Collider() override;

    // The shape as the fields describe it (local space, unscaled).
    virtual ColliderShape Shape() const = 0;
    // The shape as a world-space triangle soup (the navigation mesh builder reads it).
    virtual void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;
    // True when physics never moves it: no Rigidbody above, or a kinematic one flagged static.
    bool IsStaticGeometry() const;
    // The enabled body this collider belongs to (on this object or a parent), or null.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape, from the current transform.
    Bounds worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;         // the world it is registered in
    PhysicsColliderData* entry_ = nullptr;  // that world's record of it
    PhysicsColliderData* spare_;            // its own empty record while it is in no world (owned)
    // attachedRigidbody as last found, good while no object was re-parented,
    // no component added and no behaviour switched on or off since.
    mutable Rigidbody* bodyCache_ = nullptr;
    mutable uint64_t bodyCacheParenting_ = ~0ull;
    mutable uint64_t bodyCacheComponents_ = ~0ull;
    mutable uint64_t bodyCacheEnabled_ = ~0ull;
};

}  // namespace platform
