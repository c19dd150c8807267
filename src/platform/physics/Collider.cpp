/*
 * Ties a collider to its scene's physics world and turns its local shape into world-space data.
 * Enabling and disabling register it and take it out. Bounds and triangles both go through Place,
 * which applies the transform afresh on each call. The owning body is found by walking up the
 * parents and is cached against three change counters.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/ConvexHull.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeQueries.h"

namespace platform {

EMBERLINE_REGISTER(Collider, Behaviour) {
    t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

namespace {

// The collider's shape in the world, its hull built into `hull` when convex.
WorldShape Place(const Collider& c, ConvexHull& hull) {
    const ColliderShape shape = c.Shape();
    const Transform* t = c.transform();
    const Vec3 scale = t->lossyScale();
    if (shape.kind == ColliderShape::Kind::Convex && shape.points) {
        // The hull is built from points already offset and scaled, so a point at x 1 with centre
        // 0.5 and scale 2 goes in at 3.
        std::vector<Vec3> scaled;
        scaled.reserve(shape.points->size());
        for (Vec3 p : *shape.points) scaled.push_back(Scale(p + shape.center, scale));
        hull.Build(scaled.data(), scaled.size());
    }
    return WorldShape::From(shape, t->position(), t->rotation(), scale, &hull);
}

}  // namespace

Collider::Collider() : spare_(PhysicsWorld::NewColliderRecord()) {}

Collider::~Collider() {
    // Leave the world before the record is freed; unlike OnDisable, this passes false.
    if (world_) world_->RemoveCollider(*this, false);
    PhysicsWorld::FreeColliderRecord(spare_);
}

void Collider::OnEnable() {
    if (Scene* scene = gameObject()->scene()) PhysicsWorld::For(*scene).AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Trigger and contact delivery ask on every event: walk the parents only
    // when the hierarchy, the components or an enabled flag changed.
    if (bodyCacheParenting_ == Transform::parentingSerial() && bodyCacheComponents_ == GameObject::componentsSerial() &&
        bodyCacheEnabled_ == Behaviour::enabledSerial())
        return bodyCache_;
    bodyCache_ = nullptr;
    for (const Transform* t = transform(); t && !bodyCache_; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            // A disabled body does not end the search; an enabled one further up still counts.
            if (rb && rb->IsEnabled()) {
                bodyCache_ = rb;
                break;
            }
        }
    }
    // Stored after a fruitless search too, so a null answer is also cached.
    bodyCacheParenting_ = Transform::parentingSerial();
    bodyCacheComponents_ = GameObject::componentsSerial();
    bodyCacheEnabled_ = Behaviour::enabledSerial();
    return bodyCache_;
}

bool Collider::IsStaticGeometry() const {
    const Rigidbody* rb = attachedRigidbody();
    // A kinematic body without the static flag still counts as moving.
    return !rb || (rb->isKinematic() && rb->isStatic);
}

Bounds Collider::worldBounds() const {
    ConvexHull hull;
    const WorldShape s = Place(*this, hull);
    // Without a hull there is nothing to measure, so the box has no extent.
    if (s.kind == ColliderShape::Kind::Convex && hull.IsEmpty()) return {s.position, {}};
    return ShapeQueries::ComputeBounds(s);
}

void Collider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    ConvexHull hull;
    const WorldShape s = Place(*this, hull);
    if (s.kind == ColliderShape::Kind::Convex && hull.IsEmpty()) return;
    ShapeQueries::AppendTriangles(s, vertices, indices);
}

}  // namespace platform
