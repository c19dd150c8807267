/*
 * Runs one scene's rigid-body simulation on Bullet and answers ray, sphere and overlap queries
 * from two collider trees of its own. Registering a component only makes a record and marks it as
 * waiting; SyncPending later builds the Bullet objects, and steps, queries and the body accessors
 * that need a built body trigger it first. A step reads the transforms, builds what waits,
 * simulates, writes poses back, and last hands the touching pairs to the tracker, whose hooks may
 * change the world. Impl owns the records through unique_ptr, while components, Bullet's user
 * pointers and the lists between records hold raw pointers, so a record has to be unhooked from
 * them before it goes. Bullet places a body at its centre of mass and the scene places it at the
 * object's origin; `com` converts between the two.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderTree.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/ConvexHull.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeQueries.h"

namespace platform {

namespace {

// Position and rotation without scale: Bullet transforms carry no scale, so it is baked into the
// shapes when they are built.
struct Pose {
    Vec3 p{};
    Quat q{};
};

// What a Bullet object stands for (its user index).
enum ObjectKind { kKindCollider = 1, kKindBody = 2 };

// Fat margin of moving colliders' query leaves, and the jump beyond which a
// kinematic body is placed instead of swept (a pooled zombie reappearing).
constexpr float kMovingMargin = 0.2f;
constexpr float kTeleportDistance = 5.0f;
constexpr float kFriction = 0.775f;  // Bullet multiplies the two sides: 0.6 between two default surfaces

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform ToBt(const Pose& pose) { return btTransform(ToBt(pose.q), ToBt(pose.p)); }
Pose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

// Takes b from a's frame to the frame a is given in. With a at (1, 0, 0) turned 90 degrees about Y
// and b.p = (0, 0, 2), the result lies at (3, 0, 0). Normalizing keeps rounding from building up
// in the rotation.
Pose Compose(const Pose& a, const Pose& b) { return {a.p + a.q * b.p, (a.q * b.q).Normalized()}; }
// The inverse of Compose: Compose(frame, Relative(frame, world)) gives `world` back, up to
// rounding.
Pose Relative(const Pose& frame, const Pose& world) {
    Quat inv = frame.q.Inverse();
    return {inv * (world.p - frame.p), (inv * world.q).Normalized()};
}

// Inlined quaternion maths for the per-step walk over every collider.
inline Quat Mul(Quat a, Quat b) {
    // Hamilton product: the result turns by b first, then by a. It is not normalized here.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Computes v + 2w(u x v) + 2u x (u x v), which spares building a matrix. It is a pure rotation
// only for a unit quaternion.
inline Vec3 Rot(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}
inline float QuatDot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// World position, rotation and scale of a transform in one walk up the
// hierarchy (the same composition as Transform::position / rotation / lossyScale).
void WorldTRS(const Transform* t, Vec3& p, Quat& q, Vec3& s) {
    p = t->localPosition();
    q = t->localRotation();
    s = t->localScale();
    for (const Transform* a = t->parent(); a; a = a->parent()) {
        const Quat ar = a->localRotation();
        const Vec3 as = a->localScale();
        // The parent's scale comes before its rotation, and its position last. A child at (1, 0,
        // 0) under an unrotated parent at (5, 0, 0) with scale 2 ends at (7, 0, 0).
        p = Rot(ar, Scale(as, p)) + a->localPosition();
        q = Mul(ar, q);
        // Scales multiply axis by axis without regard to rotation, so the shear of a turned child
        // under an unevenly scaled parent is not represented.
        s = Scale(as, s);
    }
}

bool Differs(Vec3 a, Vec3 b, float tolerance) {
    return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance || std::fabs(a.z - b.z) > tolerance;
}
bool PoseChanged(const Pose& a, const Pose& b) {
    // Float spacing grows with distance from the origin, so the position tolerance does too: about
    // 2e-6 at the origin, and 2e-6 * 1000 = 0.002 at a coordinate of 999. A fixed tolerance would
    // take rounding far out for movement.
    const float scale = 1.0f + std::max(std::fabs(a.p.x), std::max(std::fabs(a.p.y), std::fabs(a.p.z)));
    if (Differs(a.p, b.p, 2e-6f * scale)) return true;
    Quat q = b.q;
    // q and -q are the same rotation, so b's quaternion is flipped to a's side before the
    // components are compared.
    if (QuatDot(a.q, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
    return std::fabs(a.q.x - q.x) > 2e-6f || std::fabs(a.q.y - q.y) > 2e-6f || std::fabs(a.q.z - q.z) > 2e-6f ||
           std::fabs(a.q.w - q.w) > 2e-6f;
}

// Compares a component's present shape (a) with a built record's (b). The record's points come in
// separately, because BuildShape nulls the pointer in the stored description. Fields are compared
// exactly, so even a tiny edit counts as a new shape.
bool SameShape(const ColliderShape& a, const ColliderShape& b, const std::vector<Vec3>& storedPoints) {
    if (a.kind != b.kind || !(a.center == b.center)) return false;
    switch (a.kind) {
        case ColliderShape::Kind::Box: return a.size == b.size;
        case ColliderShape::Kind::Sphere: return a.radius == b.radius;
        case ColliderShape::Kind::Capsule:
            return a.radius == b.radius && a.height == b.height && a.direction == b.direction;
        case ColliderShape::Kind::Convex: {
            // A null list counts as an empty one, so a collider without points matches a record
            // that stored none.
            const size_t n = a.points ? a.points->size() : 0;
            if (n != storedPoints.size()) return false;
            return n == 0 || std::equal(a.points->begin(), a.points->end(), storedPoints.begin());
        }
    }
    return false;
}

// Bullet damping keeps (1 - d)^dt of the velocity per step; drag keeps 1 - drag * dt.
float DampingFor(float drag, float dt) {
    // Solves (1 - d)^dt = 1 - drag * dt for d. With drag 1 and dt 0.02 the share kept is 0.98, and
    // 0.98^50 is about 0.364, so d is about 0.636; Bullet then raises 0.364 to 0.02 and is back at
    // 0.98. When drag * dt reaches 1, d is 1 and the body loses its whole velocity in a step.
    if (drag <= 0 || dt <= 0) return 0;
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

// Keeps the layer in 0 … 31, the range of the `ignore` table and of its bit shifts; layer 33 would
// count as 1.
int LayerOf(const GameObject* go) { return go->layer & 31; }

}  // namespace

// --- records ------------------------------------------------------------------

struct PhysicsBodyData;

// One registered collider. Its address is held by Bullet's user pointers, the body's lists, the
// pending list and the collider's `entry_`, so it lives behind a unique_ptr and does not move when
// Impl's vector grows.
struct PhysicsColliderData {
    Collider* collider = nullptr;
    PhysicsBodyData* body = nullptr;  // solid: the body it is part of; trigger: the body it follows
    bool trigger = false;
    bool pending = true;   // to be (re)built at the next sync
    bool valid = false;    // has a shape
    bool inWorld = false;  // own object added to Bullet
    // The shape as last built.
    ColliderShape desc;
    Vec3 scale{1, 1, 1};
    // A copy of the convex points the shape was built from, so that later edits to the component's
    // list can be noticed.
    std::vector<Vec3> points;
    // Owned here, while the Bullet object or the body's compound refers to it by raw pointer:
    // those must leave the world before it is replaced.
    std::unique_ptr<btCollisionShape> shape;
    // Convex shapes only: already scaled and shifted by the shape's centre.
    ConvexHull hull;
    // Static and trigger colliders have their own Bullet object.
    std::unique_ptr<btCollisionObject> object;
    // Compared with the transform at the next sync to tell whether the collider moved.
    Pose pose;  // collider object's world pose at the last sync
    int layer = 0;
    // Solid parts of a body.
    int childIndex = -1;  // in the body's compound
    // Measured from the centre of mass once RebuildBody has subtracted `com`.
    Pose local;           // shape pose in the body's frame
    // Kept so that a sync can tell a part animated relative to its body from one that merely
    // travelled with it.
    Pose relToObject;     // collider object relative to the body's object
    // The entry in the static or the moving query tree; its `tree` is null while it is in neither.
    ColliderProxy proxy;
};

// A joint and the two bodies its constraint links. `a` and `b` are set only while a constraint
// exists; a null `b` beside a set `a` means the joint is pinned to the world.
struct PhysicsJointData {
    RagdollJoint* joint = nullptr;
    PhysicsBodyData* a = nullptr;
    PhysicsBodyData* b = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    bool inWorld = false;  // the constraint is in Bullet: both its bodies are
    bool pending = true;
};

// A registered Rigidbody, its Bullet body and the colliders that belong to it. `body` stays null
// from AddBody until the first sync builds it.
struct PhysicsBodyData {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    // Stands in as the collision shape while the body has no valid part, as a Bullet body needs
    // some shape.
    btEmptyShape empty;
    // Includes parts whose shape could not be built; `parts` leaves those out.
    std::vector<PhysicsColliderData*> children;  // solid parts
    // The position in this list equals the child index in `compound`. ColliderOf relies on that to
    // turn a contact's child index into a collider.
    std::vector<PhysicsColliderData*> parts;     // children in compound order
    std::vector<PhysicsColliderData*> triggers;  // triggers following the body
    std::vector<PhysicsJointData*> joints;
    bool inWorld = false;
    bool shapeDirty = true;
    Vec3 com{};  // centre of mass from the object's origin, in the object's rotated frame
    // The baseline for spotting outside changes: a transform that differs from it was moved by
    // something other than the simulation.
    Pose pose;   // object pose last written or read
    // Linear velocity just before the simulation step. Collision hooks report it, as the solver
    // has already changed the real one by then.
    Vec3 preVelocity{};
    int depth = 0;
    int layer = 0;
    // Set by Move on a kinematic body and used up by the next SyncFromTransforms.
    bool hasMove = false;
    Pose moveTarget;
    // What was last applied from the component's fields.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true;
    int constraints = -1;
    bool kinematic = false;
};

// --- the world --------------------------------------------------------------------

struct PhysicsWorld::Impl {
    // Bullet asks this when two bounding boxes begin to overlap. A pair refused here gets no
    // contact tests until it is filtered again, which is why layer and matrix changes go through
    // Refilter.
    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    Scene& scene;
    // Declaration order matters: `world` takes pointers to the members above it, so they must be
    // built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    Vec3 gravity{0, -9.81f, 0};
    // Bit b of ignore[a] is set when layers a and b pass through each other. The table is kept
    // symmetric, so one lookup is enough.
    uint32_t ignore[32] = {};
    bool matrixChanged = false;
    bool dirty = false;  // something waits for SyncPending
    // A joint was added or dropped, or a body came into being since the joints
    // were last tried. A joint waiting for its bodies (a living zombie's bones
    // are out of the world) is tried again only then: not at every sync, which
    // would walk every joint of a horde each time any collider changed.
    bool jointsWaiting = false;
    // Set by Shutdown. From then on, adding components, stepping and syncing transforms do
    // nothing.
    bool closed = false;

    std::vector<std::unique_ptr<PhysicsColliderData>> colliders;
    std::vector<std::unique_ptr<PhysicsBodyData>> bodies;
    std::vector<std::unique_ptr<PhysicsJointData>> joints;
    // Raw pointers into `colliders`; a record being removed must leave this list as well.
    std::vector<PhysicsColliderData*> pending;
    std::vector<PhysicsBodyData*> byDepth;  // parents before children, for writing poses back
    bool byDepthDirty = false;
    std::vector<Collider*> moving;  // colliders whose object went to another scene
    std::vector<Rigidbody*> movingBodies;
    // Level geometry rarely moves and gets a tight tree rebuilt after changes;
    // body parts move every step and live in a tree updated in place.
    ColliderTree staticTree;
    ColliderTree movingTree;
    ContactTracker tracker;

    explicit Impl(Scene& s) : scene(s) {
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
        world.setForceUpdateAllAabbs(false);  // statics are refreshed one by one when they move
        broadphase.setVelocityPrediction(0.5f);
        colliders.reserve(64);
        bodies.reserve(16);
        pending.reserve(64);
        byDepth.reserve(16);
    }

    // Bullet objects must leave the world before the members go. After a Shutdown the lists are
    // already empty, so running Release twice does no harm.
    ~Impl() { Release(); }

    // --- identity ------------------------------------------------------------

    struct Info {
        int layer = 0;
        bool trigger = false;
        int mobility = 0;  // 0 static, 1 kinematic, 2 dynamic
        const PhysicsBodyData* body = nullptr;
    };

    // Reads the component's live flag rather than the cached `kinematic` field.
    static int Mobility(const PhysicsBodyData* b) { return !b ? 0 : (b->rb->isKinematic() ? 1 : 2); }

    Info InfoOf(const btCollisionObject* o) const {
        Info info;
        // The user index tells which record type the untyped user pointer leads to, so both must
        // be set before an object enters the world.
        if (o->getUserIndex() == kKindBody) {
            auto* b = static_cast<const PhysicsBodyData*>(o->getUserPointer());
            info.layer = b->layer;
            info.mobility = Mobility(b);
            info.body = b;
        } else {
            auto* c = static_cast<const PhysicsColliderData*>(o->getUserPointer());
            info.layer = c->layer;
            info.trigger = c->trigger;
            info.mobility = Mobility(c->body);
            // For a trigger riding on a body this is that body, which lets ShouldPair keep it from
            // pairing with its own carrier.
            info.body = c->body;
        }
        return info;
    }

    // Which pairs the broadphase lets through: the layer matrix, never two
    // parts of one body, contacts only with a dynamic body, triggers only
    // with something that moves (as game engines do).
    bool ShouldPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
        const Info a = InfoOf(o0), b = InfoOf(o1);
        // Two objects without a body both have null here, so the first test is needed to keep them
        // from counting as one body.
        if (a.body && a.body == b.body) return false;
        if (ignore[a.layer] & (1u << b.layer)) return false;
        // Two solids need a dynamic side: a crate meets a wall, but a kinematic door and a static
        // wall give no pair.
        if (!a.trigger && !b.trigger) return a.mobility == 2 || b.mobility == 2;
        // With a trigger involved, a kinematic side is enough; a static trigger and a static wall
        // still give no pair.
        return a.mobility != 0 || b.mobility != 0;
    }

    // Maps one side of a contact to its collider. For a body, `part` is the compound's child
    // index. An index out of range still resolves when there is a single part; otherwise the
    // result is null and the caller must skip the contact.
    Collider* ColliderOf(const btCollisionObject* o, int part) const {
        if (o->getUserIndex() == kKindBody) {
            auto* b = static_cast<const PhysicsBodyData*>(o->getUserPointer());
            if (part >= 0 && part < static_cast<int>(b->parts.size()))
                return b->parts[static_cast<size_t>(part)]->collider;
            return b->parts.size() == 1 ? b->parts[0]->collider : nullptr;
        }
        return static_cast<const PhysicsColliderData*>(o->getUserPointer())->collider;
    }

    // --- shapes --------------------------------------------------------------

    // Rebuilds the Bullet shape and the query shape dimensions from the fields.
    void BuildShape(PhysicsColliderData& e, const ColliderShape& desc, Vec3 scale) {
        // Frees the old Bullet shape, so whatever uses it must be out of the world first: Resolve
        // sees to that through Detach, RebuildBody through RemoveBodyFromWorld.
        e.desc = desc;
        e.scale = scale;
        e.points.clear();
        if (desc.points) e.points = *desc.points;
        // The list belongs to the component and may change or go away; from here on the copy in
        // `points` is used.
        e.desc.points = nullptr;
        e.shape.reset();
        e.hull.Clear();
        e.valid = false;
        // The hull is still empty at this point; the convex case below fills it.
        const WorldShape dims = WorldShape::Dimensions(desc, scale, &e.hull);
        switch (desc.kind) {
            case ColliderShape::Kind::Box: {
                // A lower bound keeps a box with a zero extent from becoming a degenerate shape.
                const Vec3 h{std::max(dims.halfExtents.x, 1e-4f), std::max(dims.halfExtents.y, 1e-4f),
                             std::max(dims.halfExtents.z, 1e-4f)};
                auto box = std::make_unique<btBoxShape>(ToBt(h));
                // The margin is a fifth of the thinnest half extent, at most 0.04: half extents of
                // 0.5 give 0.04, a board with a half thickness of 0.05 gives 0.01. A fixed margin
                // could be thicker than a thin box.
                box->setMargin(std::min(0.04f, 0.2f * std::min(h.x, std::min(h.y, h.z))));
                e.shape = std::move(box);
                break;
            }
            case ColliderShape::Kind::Sphere:
                e.shape = std::make_unique<btSphereShape>(std::max(dims.radius, 1e-4f));
                break;
            case ColliderShape::Kind::Capsule: {
                const float r = std::max(dims.radius, 1e-4f);
                // Bullet's capsule height is the distance between the centres of the two caps, not
                // the full length.
                const float h = 2.0f * dims.halfHeight;
                // With no straight part left, the capsule is simply a sphere.
                if (h < 1e-5f)
                    e.shape = std::make_unique<btSphereShape>(r);
                else if (dims.axis == 0)
                    e.shape = std::make_unique<btCapsuleShapeX>(r, h);
                else if (dims.axis == 2)
                    e.shape = std::make_unique<btCapsuleShapeZ>(r, h);
                else
                    e.shape = std::make_unique<btCapsuleShape>(r, h);
                break;
            }
            case ColliderShape::Kind::Convex: {
                std::vector<Vec3> scaled;
                scaled.reserve(e.points.size());
                // Centre and scale are baked into the points, so ShapePose must not apply the
                // centre again for convex shapes.
                for (Vec3 p : e.points) scaled.push_back(Scale(p + desc.center, scale));
                if (scaled.empty() || !e.hull.Build(scaled.data(), scaled.size())) {
                    Log::WarningOnce("physics-hull:" + e.collider->gameObject()->name,
                                     "mesh collider on '" + e.collider->gameObject()->name +
                                         "' has no volume (no vertices and no known mesh): it collides with nothing");
                    // Leaves `valid` false, so the collider gets no Bullet object, no place in a
                    // compound and no entry in a query tree.
                    return;
                }
                const auto& v = e.hull.vertices();
                // Bullet walks the vertices as raw floats, with the size of a Vec3 as the stride
                // from one point to the next.
                auto hull = std::make_unique<btConvexHullShape>(&v[0].x, static_cast<int>(v.size()),
                                                                static_cast<int>(sizeof(Vec3)));
                hull->setMargin(0.01f);
                e.shape = std::move(hull);
                break;
            }
        }
        e.valid = e.shape != nullptr;
        e.proxy.shape = dims;
        // When the collider is already in a tree, the new dimensions have to reach its leaf at
        // once.
        if (e.proxy.tree) e.proxy.tree->Refresh(e.proxy);
    }

    // Serves as the weight of a part when RebuildBody averages the centre of mass; it does not
    // change the body's mass.
    static float Volume(const PhysicsColliderData& e) {
        const WorldShape& s = e.proxy.shape;
        switch (s.kind) {
            case ColliderShape::Kind::Box: return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
            // 4.18879 is 4/3 pi: a radius of 0.5 gives about 0.524.
            case ColliderShape::Kind::Sphere: return 4.18879f * s.radius * s.radius * s.radius;
            case ColliderShape::Kind::Capsule:
                return kPi * s.radius * s.radius * 2.0f * s.halfHeight + 4.18879f * s.radius * s.radius * s.radius;
            case ColliderShape::Kind::Convex: {
                // A convex part counts with the volume of its bounding box, an upper estimate that
                // spares integrating over the hull.
                const Vec3 e3 = e.hull.bounds().extents;
                return 8.0f * e3.x * e3.y * e3.z;
            }
        }
        return 0;
    }

    // The shape's world pose from its collider object's world pose.
    static Pose ShapePose(const PhysicsColliderData& e, Vec3 p, Quat q, Vec3 s) {
        if (e.desc.kind == ColliderShape::Kind::Convex) return {p, q};
        // The centre is scaled, then turned with the object: a centre of (0, 1, 0) under scale 2
        // sits 2 units along the object's own up axis.
        return {p + q * Scale(e.desc.center, s), q};
    }

    // Places the collider in its query tree, or takes it out when it is a trigger or has no shape;
    // this is what keeps triggers out of query results.
    void SetProxyPose(PhysicsColliderData& e, const Pose& shapePose, float margin) {
        e.proxy.shape.position = shapePose.p;
        e.proxy.shape.rotation = shapePose.q;
        e.proxy.shape.hull = e.desc.kind == ColliderShape::Kind::Convex ? &e.hull : nullptr;
        // The tree is chosen by `body`, so a proxy must be removed before `body` changes; Detach
        // and RemoveBody both do so.
        if (!e.trigger && e.valid)
            (e.body ? movingTree : staticTree).Update(e.proxy, margin);
        else
            RemoveProxy(e);
    }

    // --- membership ----------------------------------------------------------

    void RemoveProxy(PhysicsColliderData& e) {
        if (e.proxy.tree) e.proxy.tree->Remove(e.proxy);
    }

    void MarkPending(PhysicsColliderData& e) {
        // The flag keeps a record from being listed twice. New records start with it set, which is
        // why AddCollider pushes them onto the list itself.
        if (e.pending) return;
        e.pending = true;
        dirty = true;
        pending.push_back(&e);
    }

    PhysicsBodyData* FindBody(const Collider& c) {
        // The search starts at the collider's own object and goes up, so the nearest body wins. A
        // Rigidbody not registered with this world is passed over, and the search goes on to its
        // parents.
        for (Transform* t = c.transform(); t; t = t->parent()) {
            for (const auto& comp : t->gameObject()->components()) {
                auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                if (rb && rb->world_ && rb->body_ && rb->world_->impl_.get() == this) return rb->body_;
            }
        }
        return nullptr;
    }

    // Takes a collider out of whatever it was part of.
    void Detach(PhysicsColliderData& e) {
        RemoveProxy(e);
        if (e.object) {
            // Bullet holds raw pointers to the object, so it must leave the world before it is
            // freed.
            if (e.inWorld) world.removeCollisionObject(e.object.get());
            e.inWorld = false;
            e.object.reset();
        }
        if (PhysicsBodyData* b = e.body) {
            std::erase(b->triggers, &e);
            // Only solid parts are in `children`. A trigger has its own object, so its body can
            // stay in the world.
            if (std::find(b->children.begin(), b->children.end(), &e) != b->children.end()) {
                // Out of the broadphase first: its pairs may still point at this part's shape.
                RemoveBodyFromWorld(*b);
                std::erase(b->children, &e);
                if (b->compound && e.shape) b->compound->removeChildShape(e.shape.get());
                std::erase(b->parts, &e);
                // The child indices no longer match after a removal. The body stays out of the
                // world until the next sync builds the compound anew.
                b->shapeDirty = true;
                dirty = true;
            }
            e.body = nullptr;
        }
        e.childIndex = -1;
    }

    // Decides what a collider is (static, part of a body, trigger) and builds it.
    void Resolve(PhysicsColliderData& e) {
        // Everything from the old role is undone first, so the same path serves a new collider, a
        // switched trigger flag and a gained or lost body.
        Detach(e);
        e.pending = false;
        Collider& c = *e.collider;
        e.trigger = c.isTrigger;
        e.layer = e.proxy.layer = LayerOf(c.gameObject());
        e.body = FindBody(c);
        e.proxy.collider = &c;
        e.proxy.rigidbody = e.body ? e.body->rb : nullptr;
        Vec3 p, s;
        Quat q;
        WorldTRS(c.transform(), p, q, s);
        BuildShape(e, c.Shape(), s);
        e.pose = {p, q};
        if (e.body && !e.trigger) {
            // A part gets no object of its own: it collides as a child of the body's compound and
            // enters the moving tree when RebuildBody places it.
            e.body->children.push_back(&e);
            e.body->shapeDirty = true;
            dirty = true;
            return;  // placed when the body is rebuilt
        }
        // A trigger keeps its own Bullet object even on a body, and the body lists it so that it
        // can be moved along.
        if (e.body) e.body->triggers.push_back(&e);
        CreateOwnObject(e);
        SetProxyPose(e, ShapePose(e, p, q, s), 0.0f);
    }

    void CreateOwnObject(PhysicsColliderData& e) {
        // `object` stays null for a collider without a shape; later steps check for that.
        if (!e.valid) return;
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(e.shape.get());
        // Must be set before the object enters the world: adding it runs the overlap filter, which
        // reads the record through these two.
        o->setUserIndex(kKindCollider);
        o->setUserPointer(&e);
        o->setFriction(kFriction);
        int flags = 0;
        // Bullet still finds the contacts but applies no push.
        if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (e.body) {
            // A trigger riding on a body moves, so it is kinematic and kept awake. Bullet skips
            // pairs in which both sides are inactive, and a sleeping trigger would miss sleeping
            // bodies.
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            o->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            o->setActivationState(ISLAND_SLEEPING);
        }
        o->setCollisionFlags(flags);
        Vec3 p = e.pose.p, s = e.scale;
        o->setWorldTransform(ToBt(ShapePose(e, p, e.pose.q, s)));
        // With both transforms equal, Bullet derives no velocity from the first placement.
        o->setInterpolationWorldTransform(o->getWorldTransform());
        e.object = std::move(o);
        world.addCollisionObject(e.object.get());
        e.inWorld = true;
    }

    // Re-adds a Bullet object so the broadphase forgets and re-filters its pairs.
    void Refilter(btCollisionObject* o) {
        // Bodies and plain objects need different calls: a body added as a plain object would not
        // be simulated.
        if (auto* rb = btRigidBody::upcast(o)) {
            world.removeRigidBody(rb);
            world.addRigidBody(rb);
        } else {
            world.removeCollisionObject(o);
            world.addCollisionObject(o);
        }
    }

    // --- bodies --------------------------------------------------------------

    void ApplyBodySettings(PhysicsBodyData& b) {
        // Copies the component's fields into Bullet and remembers them for the change check in
        // SyncFromTransforms. Callers take the body out of the world first and add it again
        // afterwards, since Bullet sorts bodies by these flags when they are added.
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        b.mass = rb.mass;
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.useGravity = rb.useGravity;
        b.constraints = rb.constraints;
        b.kinematic = rb.isKinematic();
        // The static flag is cleared too, because Bullet sets it by itself on a body given zero
        // mass.
        int flags =
            body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (b.kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.setCollisionFlags(flags);
            // Zero mass makes the body immovable to contacts: it pushes and is not pushed.
            body.setMassProps(0, btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags);
            // Zero would turn a dynamic body into a static one, so the mass has a lower bound.
            const float mass = std::max(rb.mass, 1e-4f);
            btVector3 inertia(0, 0, 0);
            // The empty shape has no inertia to compute. With zero inertia Bullet uses a zero
            // inverse, so torques do not turn such a body.
            if (!b.parts.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
            body.setMassProps(mass, inertia);
            // Forced, because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION, the
            // state a kinematic body was in.
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
        body.updateInertiaTensor();
        const float dt = Time::fixedDeltaTime();
        // The damping fits the fixed step length in force right now; it is not worked out again
        // until settings are next applied.
        body.setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
        if (rb.useGravity && !b.kinematic) {
            // Without the disable flag, Bullet gives a body the world's gravity whenever it is
            // added; the flag set below keeps an opted-out body at zero.
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        const int c = rb.constraints;
        // A factor of 0 cancels motion along that world axis, 1 leaves it alone.
        body.setLinearFactor(
            btVector3((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1, (c & kFreezePositionZ) ? 0 : 1));
        body.setAngularFactor(
            btVector3((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1, (c & kFreezeRotationZ) ? 0 : 1));
        // Fast small bodies (rockets, grenades) sweep a sphere so they do not tunnel through walls.
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float minHalf = std::max(0.01f, std::min(half.x(), std::min(half.y(), half.z())));
        // The sweep starts when a step moves the body farther than its thinnest half extent; 0
        // turns it off. Half extents of 0.5, 0.1 and 0.3 give a threshold of 0.1 and a swept
        // sphere of radius 0.08, small enough to fit inside the body.
        body.setCcdMotionThreshold(b.kinematic || b.parts.empty() ? 0.0f : minHalf);
        body.setCcdSweptSphereRadius(minHalf * 0.8f);
    }

    // A kinematic body that pushes nothing stays out of Bullet: the query
    // trees still hold its colliders.
    static bool WantsWorld(const PhysicsBodyData& b) { return !b.kinematic || b.rb->pushesWhileKinematic; }

    void AddBodyToWorld(PhysicsBodyData& b) {
        if (b.inWorld || !WantsWorld(b)) return;
        world.addRigidBody(b.body.get());
        // Set before the joints are synced, since SyncJoint reads it to decide whether a
        // constraint may go in.
        b.inWorld = true;
        if (!b.kinematic && b.useGravity) b.body->setGravity(ToBt(gravity));
        for (PhysicsJointData* j : b.joints) SyncJoint(*j);
    }

    void RemoveBodyFromWorld(PhysicsBodyData& b) {
        if (!b.inWorld) return;
        // Cleared first so that SyncJoint sees the body as gone and takes the constraints out
        // while Bullet still has the body.
        b.inWorld = false;
        for (PhysicsJointData* j : b.joints) SyncJoint(*j);  // no constraint may hold a body Bullet lost
        world.removeRigidBody(b.body.get());
    }

    // A joint's constraint is in Bullet exactly while both its bodies are.
    void SyncJoint(PhysicsJointData& j) {
        // A null `b` is a joint to the world and needs only its own body. The comparison below
        // makes repeated calls harmless.
        const bool want = j.constraint && j.a && j.a->inWorld && (!j.b || j.b->inWorld);
        if (want == j.inWorld) return;
        // The `true` on adding stops the two linked bodies from colliding with each other, which
        // overlapping bones would otherwise do.
        if (want)
            world.addConstraint(j.constraint.get(), true);
        else
            world.removeConstraint(j.constraint.get());
        j.inWorld = want;
    }

    // Counts the ancestors: 0 for a root. Sorting by it puts parents before their children.
    static int DepthOf(const Transform* t) {
        int d = 0;
        for (const Transform* a = t->parent(); a; a = a->parent()) ++d;
        return d;
    }

    // Builds (or rebuilds) a body's compound from its parts, around their centre of mass.
    void RebuildBody(PhysicsBodyData& b) {
        // Works in three passes: find each part's pose relative to the object and the weighted
        // centre, shift the parts around that centre into a new compound, then give the body its
        // shape, settings and pose before it enters the world again.
        Rigidbody& rb = *b.rb;
        if (b.body) RemoveBodyFromWorld(b);  // before any part's shape is replaced
        Vec3 op, os;
        Quat oq;
        WorldTRS(rb.transform(), op, oq, os);
        const Pose objectPose{op, oq};
        b.layer = LayerOf(rb.gameObject());
        b.depth = DepthOf(rb.transform());
        byDepthDirty = true;

        Vec3 weighted{};
        float total = 0;
        b.parts.clear();
        for (PhysicsColliderData* c : b.children) {
            Vec3 cp, cs;
            Quat cq;
            WorldTRS(c->collider->transform(), cp, cq, cs);
            c->pose = {cp, cq};
            c->relToObject = Relative(objectPose, c->pose);
            if (!SameShape(c->collider->Shape(), c->desc, c->points) || Differs(cs, c->scale, 1e-5f))
                BuildShape(*c, c->collider->Shape(), cs);
            // A part without a shape stays in `children`, so it is tried again at the next
            // rebuild, but gets no child index.
            if (!c->valid) continue;
            c->local = Relative(objectPose, ShapePose(*c, cp, cq, cs));
            // The lower bound keeps `total` above zero whenever there is a part, so the division
            // below is sound.
            const float v = std::max(Volume(*c), 1e-9f);
            weighted += c->local.p * v;
            total += v;
            b.parts.push_back(c);
        }
        const Vec3 oldCom = b.com;
        // Average of the part positions by volume: a part of volume 1 at x = 0 and one of volume 3
        // at x = 4 give 12 / 4 = 3. Their local positions then become -3 and 1.
        b.com = total > 0 ? weighted / total : Vec3{};

        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
        for (size_t i = 0; i < b.parts.size(); ++i) {
            PhysicsColliderData* c = b.parts[i];
            c->local.p -= b.com;
            c->childIndex = static_cast<int>(i);
            compound->addChildShape(ToBt(c->local), c->shape.get());
        }
        btCollisionShape* shape = b.parts.empty() ? static_cast<btCollisionShape*>(&b.empty) : compound.get();
        // Bullet's origin is the centre of mass, so the object's position is shifted by `com`
        // turned into world space. WriteBack undoes this.
        const Pose bodyPose{op + oq * b.com, oq};
        if (!b.body) {
            // The mass of 1 is a placeholder that ApplyBodySettings replaces. No motion state is
            // given: poses are exchanged directly with the transforms.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
            info.m_friction = kFriction;
            b.body = std::make_unique<btRigidBody>(info);
            jointsWaiting = true;  // joints waiting for this body can be built now
            b.body->setUserIndex(kKindBody);
            b.body->setUserPointer(&b);
            b.body->setSleepingThresholds(0.3f, 0.5f);
        }
        // The body is pointed at the new shape before the next line frees the old compound.
        b.body->setCollisionShape(shape);
        b.compound = std::move(compound);
        // Needs `parts` and the new shape in place, as inertia and sweep size come from them.
        ApplyBodySettings(b);
        b.body->setWorldTransform(ToBt(bodyPose));
        // Both transforms agree, so a rebuild is not taken for a movement with a speed.
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        AddBodyToWorld(b);
        b.pose = objectPose;
        b.shapeDirty = false;
        for (PhysicsColliderData* c : b.parts) SetProxyPose(*c, Compose(bodyPose, c->local), kMovingMargin);
        // Joint frames are kept in body space: a moved centre of mass needs them made again.
        if (Differs(oldCom, b.com, 1e-6f))
            for (PhysicsJointData* j : b.joints) DropJoint(*j);
    }

    // Applies waiting velocities and pushes from the component.
    void FlushPending(PhysicsBodyData& b) {
        // Called once, right after a body is first built: the component held these values while
        // there was no Bullet body. Later rebuilds keep the same body, and with it its velocity.
        Rigidbody& rb = *b.rb;
        if (!b.kinematic) {
            b.body->setLinearVelocity(ToBt(rb.velocity_));
            b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
            if (rb.pendingForce_.SqrLength() > 0) b.body->applyCentralForce(ToBt(rb.pendingForce_));
            if (rb.pendingTorque_.SqrLength() > 0) b.body->applyTorque(ToBt(rb.pendingTorque_));
        }
        // Cleared for kinematic bodies too, so an old push does not appear when the body turns
        // dynamic.
        rb.pendingForce_ = rb.pendingTorque_ = Vec3{};
    }

    void UpdatePartProxies(PhysicsBodyData& b) {
        const Pose bodyPose = FromBt(b.body->getWorldTransform());
        for (PhysicsColliderData* c : b.parts) SetProxyPose(*c, Compose(bodyPose, c->local), kMovingMargin);
    }

    // --- joints --------------------------------------------------------------

    void DropJoint(PhysicsJointData& j) {
        // Returns a joint to its waiting state: the constraint goes first, then both bodies forget
        // it, and the next sync tries to build it again. It must run before either Bullet body is
        // freed, as the constraint refers to both.
        if (j.constraint) {
            if (j.inWorld) world.removeConstraint(j.constraint.get());
            j.inWorld = false;
            j.constraint.reset();
        }
        if (j.a) std::erase(j.a->joints, &j);
        if (j.b) std::erase(j.b->joints, &j);
        j.a = j.b = nullptr;
        j.pending = true;
        jointsWaiting = true;
        dirty = true;
    }

    void BuildJoint(PhysicsJointData& j) {
        RagdollJoint& joint = *j.joint;
        Rigidbody* own = joint.GetComponent<Rigidbody>();
        Rigidbody* other = joint.connectedBody.Get();
        auto bodyOf = [this](Rigidbody* rb) -> PhysicsBodyData* {
            // A body counts only if it is registered with this world and already built; otherwise
            // the joint has to wait.
            return rb && rb->world_ && rb->world_->impl_.get() == this && rb->body_ && rb->body_->body ? rb->body_
                                                                                                       : nullptr;
        };
        if (!own) {
            Log::WarningOnce("ragdoll-joint:" + joint.gameObject()->name,
                             "RagdollJoint on '" + joint.gameObject()->name + "' has no Rigidbody beside it: no joint");
            // The joint stays pending, so it is tried again whenever the waiting joints are next
            // walked.
            return;
        }
        PhysicsBodyData* a = bodyOf(own);
        PhysicsBodyData* b = other ? bodyOf(other) : nullptr;
        if (!a || (other && !b) || a == b) return;  // waits for its bodies
        // The joint frame: at the anchor, twist along X, swing axis along Y.
        Vec3 x = joint.axis.Normalized();
        // An axis that does not normalise to unit length, such as a zero one, is replaced by up.
        if (x.SqrLength() < 0.5f) x = Vec3::Up();
        // Removes the part of the swing axis that lies along x, so the two become perpendicular: x
        // = (1, 0, 0) with a swing axis of (1, 1, 0) leaves (0, 1, 0).
        Vec3 y = joint.swingAxis - x * Dot(joint.swingAxis, x);
        // Happens when the swing axis is zero or parallel to x. Up is then made perpendicular to
        // x, or right when x itself points nearly up or down, where up would leave next to
        // nothing.
        if (y.SqrLength() < 1e-8f) y = std::fabs(x.y) < 0.9f ? Vec3::Up() - x * x.y : Vec3::Right() - x * x.x;
        y = y.Normalized();
        const Vec3 z = Cross(x, y);
        // The constructor takes rows, so x, y and z end up as the columns: the frame's axes in
        // body space.
        const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        // From the object's origin to the centre of mass: an anchor of (0, 1, 0) under scale 2
        // with `com` at (0, 0.5, 0) becomes (0, 1.5, 0).
        const Vec3 anchor = Scale(joint.anchor, a->rb->transform()->lossyScale()) - a->com;
        const btTransform frameA(basis, ToBt(anchor));
        const btTransform worldFrame = a->body->getWorldTransform() * frameA;
        std::unique_ptr<btConeTwistConstraint> c;
        if (b) {
            // The same world frame seen from the other body, so the pose at the time of building
            // is the one with no swing and no twist. Building a joint in another pose gives it
            // another rest pose.
            const btTransform frameB = b->body->getWorldTransform().inverse() * worldFrame;
            c = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, frameA, frameB);
        } else {
            c = std::make_unique<btConeTwistConstraint>(*a->body, frameA);
        }
        // Bullet's first swing span turns about Z, the second about Y.
        c->setLimit(std::max(0.0f, joint.swing2) * kDeg2Rad, std::max(0.0f, joint.swing1) * kDeg2Rad,
                    std::max(0.0f, joint.twist) * kDeg2Rad, 0.9f, 0.3f, 1.0f);
        j.constraint = std::move(c);
        j.inWorld = false;
        j.a = a;
        j.b = b;
        a->joints.push_back(&j);
        if (b) b->joints.push_back(&j);
        j.pending = false;
        // Either body may be built yet out of the world, so the constraint goes in only if both
        // are there.
        SyncJoint(j);
    }

    // --- sync ----------------------------------------------------------------

    // Queries call this every time: nothing to do is the common case.
    void SyncPending() {
        if (dirty) {
            // Cleared before the work starts, so that anything flagged during it waits for the
            // next sync instead of being lost.
            dirty = false;
            BuildPending();
        }
        // Level geometry added or moved since the last rebuild: a tight tree again.
        if (staticTree.InsertsSinceRebuild() > std::max(16, staticTree.LeafCount() / 8)) staticTree.Rebuild();
    }

    void BuildPending() {
        // The order matters: colliders first, as they join bodies and mark them for rebuilding;
        // then bodies; then joints, which need built bodies.
        if (matrixChanged) {
            matrixChanged = false;
            for (auto& c : colliders)
                if (c->object && c->inWorld) Refilter(c->object.get());
            for (auto& b : bodies)
                if (b->inWorld) Refilter(b->body.get());
        }
        if (!pending.empty()) {
            // Resolving only reads the list; additions made meanwhile wait for the next pass.
            for (size_t i = 0; i < pending.size(); ++i) Resolve(*pending[i]);
            pending.clear();
        }
        for (auto& b : bodies) {
            if (!b->shapeDirty) continue;
            // Only a first build takes the velocities and pushes stored in the component; a
            // rebuilt body still has its own.
            const bool fresh = !b->body;
            RebuildBody(*b);
            if (fresh) FlushPending(*b);
        }
        if (jointsWaiting) {
            jointsWaiting = false;
            for (auto& j : joints)
                if (j->pending) BuildJoint(*j);
        }
        if (byDepthDirty) {
            byDepthDirty = false;
            byDepth.clear();
            for (auto& b : bodies) byDepth.push_back(b.get());
            // Stable, so bodies of equal depth keep the order they were registered in.
            std::stable_sort(byDepth.begin(), byDepth.end(),
                             [](const PhysicsBodyData* x, const PhysicsBodyData* y) { return x->depth < y->depth; });
        }
    }

    // Reads every transform the world depends on and pushes changes into Bullet.
    void SyncFromTransforms() {
        moving.clear();
        movingBodies.clear();
        for (auto& bp : bodies) {
            PhysicsBodyData& b = *bp;
            Rigidbody& rb = *b.rb;
            if (rb.gameObject()->scene() != &scene) {
                // Collected now and moved after the loops, because RemoveBody changes the list
                // being walked.
                movingBodies.push_back(&rb);
                continue;
            }
            // RebuildBody will read the pose and the settings itself.
            if (!b.body || b.shapeDirty) continue;
            // Fields are polled, so game code can assign them directly. Kinematic is not among
            // them: KinematicChanged handles that switch.
            if (b.mass != rb.mass || b.drag != rb.drag || b.angularDrag != rb.angularDrag ||
                b.useGravity != rb.useGravity || b.constraints != rb.constraints) {
                RemoveBodyFromWorld(b);
                ApplyBodySettings(b);
                AddBodyToWorld(b);
            }
            if (WantsWorld(b) != b.inWorld) {  // pushesWhileKinematic was switched
                if (b.inWorld)
                    RemoveBodyFromWorld(b);
                else
                    AddBodyToWorld(b);
            }
            const int layer = LayerOf(rb.gameObject());
            if (layer != b.layer) {
                b.layer = layer;
                if (b.inWorld) Refilter(b.body.get());
            }
            Vec3 p, s;
            Quat q;
            if (b.kinematic && b.hasMove) {
                b.hasMove = false;
                // The move goes through the transform, so the pose check below finds it and sweeps
                // the body there like any other kinematic motion.
                rb.transform()->SetPositionAndRotation(b.moveTarget.p, b.moveTarget.q);
            }
            // A body out of the step with no collider to be queried (a living
            // zombie's bone, its box switched off) is placed for nobody: its
            // pose is read again the step it joins.
            if (!b.inWorld && b.parts.empty()) continue;
            WorldTRS(rb.transform(), p, q, s);
            const Pose now{p, q};
            // WriteBack stores the pose it writes, so the simulation's own motion is not seen as a
            // change here.
            if (PoseChanged(now, b.pose)) {
                const btTransform t = ToBt(Pose{p + q * b.com, q});
                // Kinematic bodies sweep to the new pose (Bullet derives their
                // velocity from it); dynamic ones moved by code are placed.
                if (!b.kinematic || Distance(now.p, b.pose.p) > kTeleportDistance)
                    b.body->setInterpolationWorldTransform(t);
                b.body->setWorldTransform(t);
                // A sleeping body moved by code must notice that it may no longer rest on
                // anything.
                if (!b.kinematic) b.body->activate(true);
                b.pose = now;
                UpdatePartProxies(b);
            }
            // Parts on child objects that moved relative to the body (animated heads, doors on a cart).
            for (PhysicsColliderData* c : b.parts) {
                // A collider on the body's own object cannot move relative to it.
                if (c->collider->transform() == rb.transform()) continue;
                Vec3 cp, cs;
                Quat cq;
                WorldTRS(c->collider->transform(), cp, cq, cs);
                const Pose rel = Relative(now, {cp, cq});
                if (!PoseChanged(rel, c->relToObject)) continue;
                c->relToObject = rel;
                const Pose shapeRel = Relative(now, ShapePose(*c, cp, cq, cs));
                c->local = {shapeRel.p - b.com, shapeRel.q};
                // Moves the child in place, which spares a rebuild; the `true` has Bullet
                // recompute the compound's bounds. The centre of mass is left as it was.
                b.compound->updateChildTransform(c->childIndex, ToBt(c->local), true);
                SetProxyPose(*c, Compose(FromBt(b.body->getWorldTransform()), c->local), kMovingMargin);
            }
        }
        for (auto& cp : colliders) {
            PhysicsColliderData& e = *cp;
            Collider& c = *e.collider;
            GameObject* go = c.gameObject();
            if (go->scene() != &scene) {
                moving.push_back(&c);
                continue;
            }
            if (e.pending) continue;
            if (c.isTrigger != e.trigger) {
                // Trigger and solid colliders are built in different ways, so the record goes
                // through Resolve again.
                MarkPending(e);
                continue;
            }
            const int layer = LayerOf(go);
            const bool layerChanged = layer != e.layer;
            e.layer = e.proxy.layer = layer;
            // The leaf must learn the new layer, since queries filter by it.
            if (layerChanged && e.proxy.tree) e.proxy.tree->Refresh(e.proxy);
            const ColliderShape desc = c.Shape();
            if (e.body && !e.trigger) {  // a part: its body places it; only shape changes matter here
                // The part has no Bullet object of its own, so the pairs of its body are filtered
                // again.
                if (layerChanged && e.body->inWorld) Refilter(e.body->body.get());
                if (!SameShape(desc, e.desc, e.points) || Differs(c.transform()->lossyScale(), e.scale, 1e-5f)) {
                    e.body->shapeDirty = true;
                    dirty = true;
                }
                continue;
            }
            Vec3 p, s;
            Quat q;
            WorldTRS(c.transform(), p, q, s);
            if (!SameShape(desc, e.desc, e.points) || Differs(s, e.scale, 1e-5f)) {
                MarkPending(e);  // rebuilt from scratch
                continue;
            }
            if (layerChanged && e.inWorld) Refilter(e.object.get());
            const Pose now{p, q};
            if (!PoseChanged(now, e.pose)) continue;
            e.pose = now;
            const Pose shapePose = ShapePose(e, p, q, s);
            if (e.object) {
                e.object->setWorldTransform(ToBt(shapePose));
                // The world does not refresh the bounds of static objects by itself (turned off in
                // the constructor), so a moved one has to ask for it.
                if (e.inWorld) world.updateSingleAabb(e.object.get());
            }
            SetProxyPose(e, shapePose, e.body ? kMovingMargin : 0.0f);
        }
        // Objects handed to another scene (kept across loads) change worlds.
        for (Collider* c : moving) {
            Scene* target = c->gameObject()->scene();
            // Ends its trigger pairs in this world, with exits, before the other world starts its
            // own.
            owner->RemoveCollider(*c, true);
            // The exits' hooks may have switched it off meanwhile.
            if (target && c->IsActiveAndEnabled()) PhysicsWorld::For(*target).AddCollider(*c);
        }
        for (Rigidbody* rb : movingBodies) {
            Scene* target = rb->gameObject()->scene();
            // Stores the velocity in the component, and the target world gives it to the body at
            // its first build, so the body keeps its speed across the change.
            owner->RemoveBody(*rb);
            if (target) PhysicsWorld::For(*target).AddBody(*rb);
        }
    }

    void WriteBack() {
        // Parents first: writing a parent's transform carries its children along, so a child
        // body's own pose has to be written after it.
        for (PhysicsBodyData* b : byDepth) {
            // Kinematic bodies take their pose from the transform, and a sleeping body has not
            // moved.
            if (!b->body || !b->inWorld || b->kinematic || !b->body->isActive()) continue;
            const Pose bodyPose = FromBt(b->body->getWorldTransform());
            // Undoes the centre of mass offset that RebuildBody put in.
            const Pose objectPose{bodyPose.p - bodyPose.q * b->com, bodyPose.q};
            b->rb->transform()->SetPositionAndRotation(objectPose.p, objectPose.q);
            b->pose = objectPose;
            for (PhysicsColliderData* c : b->parts) SetProxyPose(*c, Compose(bodyPose, c->local), kMovingMargin);
        }
        // Triggers riding on dynamic bodies follow right away.
        for (PhysicsBodyData* b : byDepth) {
            // A second pass, because a trigger's world pose is right only once its body and the
            // bodies above it are written. Triggers on kinematic bodies were placed in
            // SyncFromTransforms.
            if (b->kinematic || b->triggers.empty()) continue;
            for (PhysicsColliderData* t : b->triggers) {
                if (!t->object) continue;
                Vec3 p, s;
                Quat q;
                WorldTRS(t->collider->transform(), p, q, s);
                t->pose = {p, q};
                t->object->setWorldTransform(ToBt(ShapePose(*t, p, q, s)));
                if (t->inWorld) world.updateSingleAabb(t->object.get());
            }
        }
    }

    void CollectPairs() {
        tracker.BeginStep();
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            // Bullet can keep a manifold for a pair whose boxes overlap though the shapes do not
            // touch.
            if (points == 0) continue;
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            const Info a = InfoOf(o0), b = InfoOf(o1);
            const bool trigger = a.trigger || b.trigger;
            // Distance is negative when shapes overlap. Triggers must really touch, while solids
            // still count up to 0.01 apart, since the solver tends to leave resting surfaces with
            // a small gap.
            const float limit = trigger ? 0.0f : 0.01f;
            const btManifoldPoint* pt = nullptr;
            for (int k = 0; k < points && !pt; ++k)
                if (m->getContactPoint(k).getDistance() <= limit) pt = &m->getContactPoint(k);
            if (!pt) continue;
            Collider* c0 = ColliderOf(o0, pt->m_index0);
            Collider* c1 = ColliderOf(o1, pt->m_index1);
            // A contact whose child index matches no part has no collider to report.
            if (!c0 || !c1) continue;
            if (trigger) {
                tracker.AddTriggerPair(*c0, *c1);
                continue;
            }
            // Midway between the two surface points, so the result does not depend on which side
            // is listed first.
            const Vec3 point = (FromBt(pt->getPositionWorldOnA()) + FromBt(pt->getPositionWorldOnB())) * 0.5f;
            auto velocity = [](const Info& info) { return info.body ? info.body->preVelocity : Vec3{}; };
            // Bullet's normal on B points from B toward A, which is the direction AddContact
            // expects with c0 as its first collider. A side without a body counts as having no
            // velocity.
            tracker.AddContact(*c0, *c1, point, FromBt(pt->m_normalWorldOnB), velocity(a), velocity(b));
        }
    }

    void Step(float dt) {
        // Transforms come first, as they may mark shapes for the SyncPending that follows.
        // Velocities are saved after both and before the solver changes them. Hooks run last, when
        // no loop over the world's lists is active and a hook may add or remove components.
        SyncFromTransforms();
        SyncPending();
        for (auto& b : bodies)
            if (b->body) b->preVelocity = FromBt(b->body->getLinearVelocity());
        // With 0 substeps Bullet advances by exactly dt and neither accumulates time nor
        // interpolates; the caller's fixed step is the only clock.
        world.stepSimulation(dt, 0, dt);
        WriteBack();
        CollectPairs();
        tracker.Deliver();
    }

    // Lets go of every component and frees Bullet's objects. Components whose
    // object went to another scene since the last step (kept across a load)
    // join that scene's world instead of being dropped.
    void Release() {
        // Strays are gathered first, while the lists still exist, and handed over at the very end:
        // the other world's Add methods refuse a component that still has a record here.
        std::vector<Collider*> strayColliders;
        std::vector<Rigidbody*> strayBodies;
        std::vector<RagdollJoint*> strayJoints;
        auto stray = [this](const Component* c) {
            return c->gameObject()->scene() != &scene && static_cast<const Behaviour*>(c)->IsActiveAndEnabled();
        };
        for (auto& c : colliders)
            if (stray(c->collider)) strayColliders.push_back(c->collider);
        for (auto& b : bodies)
            if (stray(b->rb)) strayBodies.push_back(b->rb);
        for (auto& j : joints)
            if (stray(j->joint)) strayJoints.push_back(j->joint);
        // Pairs end without exit hooks here.
        tracker.Clear();
        // Constraints go before the bodies they refer to.
        for (auto& j : joints) {
            if (j->constraint && j->inWorld) world.removeConstraint(j->constraint.get());
            j->inWorld = false;
            j->constraint.reset();
            j->joint->world_ = nullptr;
            j->joint->entry_ = nullptr;
        }
        for (auto& c : colliders) {
            if (c->object && c->inWorld) world.removeCollisionObject(c->object.get());
            c->object.reset();
            // With these null, a component counts as unregistered and can be added to a world
            // again.
            c->collider->world_ = nullptr;
            c->collider->entry_ = nullptr;
        }
        for (auto& b : bodies) {
            if (b->body && b->inWorld) world.removeRigidBody(b->body.get());
            b->body.reset();
            b->rb->world_ = nullptr;
            b->rb->body_ = nullptr;
        }
        // The trees are emptied before the records that hold their proxies and hulls are freed.
        staticTree = ColliderTree();
        movingTree = ColliderTree();
        joints.clear();
        bodies.clear();
        colliders.clear();
        pending.clear();
        byDepth.clear();
        for (Rigidbody* rb : strayBodies) PhysicsWorld::For(*rb->gameObject()->scene()).AddBody(*rb);
        for (Collider* c : strayColliders) PhysicsWorld::For(*c->gameObject()->scene()).AddCollider(*c);
        for (RagdollJoint* j : strayJoints) PhysicsWorld::For(*j->gameObject()->scene()).AddJoint(*j);
    }

    // The Bullet body of a registered Rigidbody, built on demand.
    btRigidBody* Built(PhysicsBodyData* b) {
        if (!b) return nullptr;
        // A pending collider may turn out to be part of this body, so waiting colliders also
        // trigger a sync. Callers get null for an unregistered body.
        if (!b->body || b->shapeDirty || !pending.empty()) SyncPending();
        return b->body.get();
    }

    // Set by PhysicsWorld's constructor; handing components to another scene goes through its
    // public methods.
    PhysicsWorld* owner = nullptr;
};

// --- PhysicsWorld -----------------------------------------------------------------

namespace {
// Live worlds, for a lookup cheaper than the scene's service map (queries run it every call).
std::vector<PhysicsWorld*>& LiveWorlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {
    impl_->owner = this;
    LiveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Off the list first, so that Find cannot return a world whose Impl is being torn down;
    // Release may look up other scenes' worlds meanwhile.
    std::erase(LiveWorlds(), this);
    impl_.reset();
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
    // A plain walk, as there is one world per scene and few scenes at a time.
    for (PhysicsWorld* w : LiveWorlds())
        if (&w->impl_->scene == &scene) return w;
    return nullptr;
}

PhysicsWorld& PhysicsWorld::For(Scene& scene) {
    // Made on first use. The scene's service map then shares ownership, and the plain pointer is
    // taken before the shared one is moved away.
    if (PhysicsWorld* w = Find(scene)) return *w;
    auto w = std::make_shared<PhysicsWorld>(scene);
    PhysicsWorld* raw = w.get();
    scene.SetService<PhysicsWorld>(std::move(w));
    return *raw;
}

Scene& PhysicsWorld::scene() const { return impl_->scene; }

void PhysicsWorld::AddCollider(Collider& c) {
    Impl& m = *impl_;
    // A collider can be in one world at a time, so one that already has a record is left alone.
    if (m.closed || c.entry_) return;
    // The collider's own record when it has one (made with it, kept while it was off).
    std::unique_ptr<PhysicsColliderData> e(c.spare_ ? c.spare_ : NewColliderRecord());
    // Ownership has passed to the unique_ptr; leaving the pointer here would give the record two
    // owners.
    c.spare_ = nullptr;
    e->collider = &c;
    e->pending = true;
    // Pushed directly because MarkPending skips a record whose flag is already set.
    m.pending.push_back(e.get());
    m.dirty = true;
    c.world_ = this;
    c.entry_ = e.get();
    m.colliders.push_back(std::move(e));
}

void PhysicsWorld::RemoveCollider(Collider& c, bool deliverExits) {
    Impl& m = *impl_;
    PhysicsColliderData* e = c.entry_;
    if (!e || c.world_ != this) return;
    // Detach needs the record's shape and body, so it comes before the record is wiped.
    m.Detach(*e);
    std::erase(m.pending, e);
    c.world_ = nullptr;
    c.entry_ = nullptr;
    auto it = std::find_if(m.colliders.begin(), m.colliders.end(), [e](const auto& p) { return p.get() == e; });
    if (it != m.colliders.end()) {
        // Swapping with the last entry avoids shifting the vector; the order of colliders is not
        // kept.
        std::swap(*it, m.colliders.back());
        std::unique_ptr<PhysicsColliderData> gone = std::move(m.colliders.back());
        m.colliders.pop_back();
        // Emptied (Detach took it out of Bullet and the trees) and kept for the collider's return.
        *gone = PhysicsColliderData{};
        // When the collider already has a spare, `gone` frees this record at the end of the block.
        if (!c.spare_) c.spare_ = gone.release();
    }
    // Last, so the hooks see the world without it.
    m.tracker.Forget(c, deliverExits);
}

// The record type is defined in this file, so creating and deleting it has to happen here too.
PhysicsColliderData* PhysicsWorld::NewColliderRecord() { return new PhysicsColliderData(); }

void PhysicsWorld::FreeColliderRecord(PhysicsColliderData* record) { delete record; }

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Impl& m = *impl_;
    if (m.closed || rb.body_) return;
    auto b = std::make_unique<PhysicsBodyData>();
    b->rb = &rb;
    // Room for a trigger riding on it (a clod in a zombie's hand), so picking
    // one up in play does not allocate.
    b->triggers.reserve(1);
    b->shapeDirty = true;
    rb.world_ = this;
    rb.body_ = b.get();
    m.bodies.push_back(std::move(b));
    m.byDepthDirty = true;
    m.dirty = true;
    // Colliders below may belong to it now.
    std::vector<GameObject*> stack{rb.gameObject()};
    // Walks the object and everything below it. Marked colliders go through Resolve again, and
    // FindBody picks the nearest body, so those under a closer one stay with that one.
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        for (const auto& comp : go->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this && c->entry_)
                m.MarkPending(*c->entry_);
        for (Transform* child : go->transform()->children()) stack.push_back(child->gameObject());
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& m = *impl_;
    PhysicsBodyData* b = rb.body_;
    if (!b || rb.world_ != this) return;
    if (b->body) {
        // Kept in the component, so Velocity can still answer without a body and the next build
        // starts from it.
        rb.velocity_ = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    while (!b->joints.empty()) m.DropJoint(*b->joints.back());
    // Former parts become static or join a body higher up at the next sync.
    for (PhysicsColliderData* c : b->children) {
        m.RemoveProxy(*c);
        // Cleared here, because Resolve calls Detach, which would otherwise reach into the freed
        // body.
        c->body = nullptr;
        c->childIndex = -1;
        m.MarkPending(*c);
    }
    for (PhysicsColliderData* t : b->triggers) {
        // The trigger's object was built as a kinematic one riding on this body; Resolve makes a
        // new one of the right kind.
        if (t->object && t->inWorld) m.world.removeCollisionObject(t->object.get());
        t->inWorld = false;
        t->object.reset();
        t->body = nullptr;
        m.MarkPending(*t);
    }
    b->children.clear();
    b->triggers.clear();
    b->parts.clear();
    // Must come before the Bullet body is freed in the next line.
    m.RemoveBodyFromWorld(*b);
    b->body.reset();
    rb.world_ = nullptr;
    rb.body_ = nullptr;
    // Erasing keeps the remaining order, so no new sort is needed.
    std::erase(m.byDepth, b);
    auto it = std::find_if(m.bodies.begin(), m.bodies.end(), [b](const auto& p) { return p.get() == b; });
    if (it != m.bodies.end()) m.bodies.erase(it);
}

void PhysicsWorld::AddJoint(RagdollJoint& joint) {
    Impl& m = *impl_;
    if (m.closed || joint.entry_) return;
    auto j = std::make_unique<PhysicsJointData>();
    j->joint = &joint;
    joint.world_ = this;
    joint.entry_ = j.get();
    m.joints.push_back(std::move(j));
    // Without this flag the next sync would skip the joint, as joints are not tried at every sync.
    m.jointsWaiting = true;
    m.dirty = true;
}

void PhysicsWorld::RemoveJoint(RagdollJoint& joint) {
    Impl& m = *impl_;
    PhysicsJointData* j = joint.entry_;
    if (!j || joint.world_ != this) return;
    // Frees the constraint and takes the joint off both bodies' lists, which hold raw pointers to
    // the record erased below.
    m.DropJoint(*j);
    joint.world_ = nullptr;
    joint.entry_ = nullptr;
    auto it = std::find_if(m.joints.begin(), m.joints.end(), [j](const auto& p) { return p.get() == j; });
    if (it != m.joints.end()) m.joints.erase(it);
}

// --- bodies -----------------------------------------------------------------------

Vec3 PhysicsWorld::Velocity(const Rigidbody& rb) {
    btRigidBody* body = impl_->Built(rb.body_);
    // Without a built body, the value stored in the component is the answer.
    return body ? FromBt(body->getLinearVelocity()) : rb.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, Vec3 v) {
    // Stored first: if the next line builds the body for the first time, FlushPending hands it
    // this value.
    rb.velocity_ = v;
    if (btRigidBody* body = impl_->Built(rb.body_); body && !rb.isKinematic()) {
        body->setLinearVelocity(ToBt(v));
        body->activate(true);
    }
}

Vec3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) {
    btRigidBody* body = impl_->Built(rb.body_);
    return body ? FromBt(body->getAngularVelocity()) : rb.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, Vec3 w) {
    rb.angularVelocity_ = w;
    if (btRigidBody* body = impl_->Built(rb.body_); body && !rb.isKinematic()) {
        body->setAngularVelocity(ToBt(w));
        body->activate(true);
    }
}

void PhysicsWorld::AddForce(Rigidbody& rb, Vec3 f, ForceMode mode) {
    btRigidBody* body = impl_->Built(rb.body_);
    if (!body || rb.isKinematic()) return;
    // Multiplying by the mass cancels Bullet's division by it. With mass 2 and f = 3, Acceleration
    // applies a force of 6 and gives 3 again; VelocityChange does the same with an impulse. The
    // lower bound matches the mass given to Bullet.
    const float mass = std::max(rb.mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(ToBt(f)); break;
        case ForceMode::Acceleration: body->applyCentralForce(ToBt(f * mass)); break;
        case ForceMode::Impulse: body->applyCentralImpulse(ToBt(f)); break;
        case ForceMode::VelocityChange: body->applyCentralImpulse(ToBt(f * mass)); break;
    }
    // A sleeping body would not move, so a push wakes it.
    body->activate(true);
}

void PhysicsWorld::AddForceAtPosition(Rigidbody& rb, Vec3 f, Vec3 position, ForceMode mode) {
    btRigidBody* body = impl_->Built(rb.body_);
    if (!body || rb.isKinematic()) return;
    const float mass = std::max(rb.mass, 1e-4f);
    // Bullet wants the point relative to the centre of mass; the farther the force's line passes
    // from it, the more the body turns.
    const btVector3 rel = ToBt(position) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body->applyForce(ToBt(f), rel); break;
        case ForceMode::Acceleration: body->applyForce(ToBt(f * mass), rel); break;
        case ForceMode::Impulse: body->applyImpulse(ToBt(f), rel); break;
        case ForceMode::VelocityChange: body->applyImpulse(ToBt(f * mass), rel); break;
    }
    body->activate(true);
}

void PhysicsWorld::AddTorque(Rigidbody& rb, Vec3 torque, ForceMode mode) {
    btRigidBody* body = impl_->Built(rb.body_);
    if (!body || rb.isKinematic()) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Mass-independent: scale by the inertia so the angular change is what was asked.
            const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
            // With an inertia of 2 about the axis, a request of 3 is sent as 6, and Bullet's
            // inverse inertia turns it into 3 again.
            if (mode == ForceMode::Acceleration)
                body->applyTorque(inertia * t);
            else
                body->applyTorqueImpulse(inertia * t);
            break;
        }
    }
    body->activate(true);
}

void PhysicsWorld::KinematicChanged(Rigidbody& rb) {
    Impl& m = *impl_;
    PhysicsBodyData* b = rb.body_;
    // A body waiting for its build reads the flag then.
    if (!b || !b->body || b->shapeDirty) return;  // applied when built
    if (b->kinematic == rb.isKinematic()) return;
    // Bullet sorts bodies by kind when they are added, so the switch is made outside the world.
    // AddBodyToWorld then decides whether the body goes back in.
    m.RemoveBodyFromWorld(*b);
    m.ApplyBodySettings(*b);
    // Either way the body starts still: the sweep speed of an animated bone is
    // no launch velocity (a ragdoll collapses; the game pushes it if it wants).
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    m.AddBodyToWorld(*b);
    // Triggers riding on it change kind too.
    for (PhysicsColliderData* t : b->triggers) m.MarkPending(*t);
}

Vec3 PhysicsWorld::WorldCenterOfMass(const Rigidbody& rb) {
    PhysicsBodyData* b = rb.body_;
    // Built is called for its effect too: it brings `com` up to date with shapes still waiting.
    // Without a body, the object's origin is the answer.
    if (impl_->Built(b)) return rb.transform()->position() + rb.transform()->rotation() * b->com;
    return rb.transform()->position();
}

// Kinematic bodies travel to the target during the next step; others are placed at once.
void PhysicsWorld::Move(Rigidbody& rb, const Vec3* position, const Quat* rotation) {
    PhysicsBodyData* b = rb.body_;
    if (impl_->Built(b) && rb.isKinematic()) {
        // The first call before a step starts from the present pose; later ones change only what
        // they are given, so a position and a rotation set separately both arrive.
        if (!b->hasMove) b->moveTarget = {rb.transform()->position(), rb.transform()->rotation()};
        b->hasMove = true;
        if (position) b->moveTarget.p = *position;
        if (rotation) b->moveTarget.q = rotation->Normalized();
        return;
    }
    // The next transform sync finds the change and places the body.
    if (position) rb.transform()->SetPosition(*position);
    if (rotation) rb.transform()->SetRotation(*rotation);
}

void PhysicsWorld::Sleep(Rigidbody& rb) {
    btRigidBody* body = impl_->Built(rb.body_);
    if (!body || rb.isKinematic()) return;
    // Left in place, the velocities would act again on waking.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
    if (btRigidBody* body = impl_->Built(rb.body_); body && !rb.isKinematic()) body->activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) {
    btRigidBody* body = impl_->Built(rb.body_);
    return body && !rb.isKinematic() && body->getActivationState() == ISLAND_SLEEPING;
}

// --- queries and settings ------------------------------------------------------------

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 dir, float maxDistance, int layerMask, RaycastHit& hit) {
    impl_->SyncPending();
    const bool onStatic = impl_->staticTree.Raycast(origin, dir, maxDistance, layerMask, hit);
    // The static hit shortens the second search: with a wall at distance 8 and a limit of 50,
    // moving colliders are looked for only up to 8. So `hit` is replaced only by something at
    // least as near, which needs the tree to leave it alone on a miss.
    const float limit = onStatic ? hit.distance : maxDistance;
    return impl_->movingTree.Raycast(origin, dir, limit, layerMask, hit) || onStatic;
}

void PhysicsWorld::RaycastAll(Vec3 origin, Vec3 dir, float maxDistance, int layerMask, std::vector<RaycastHit>& out) {
    impl_->SyncPending();
    // Both trees write into the same buffer; no order between static and moving hits is made here.
    impl_->staticTree.RaycastAll(origin, dir, maxDistance, layerMask, out);
    impl_->movingTree.RaycastAll(origin, dir, maxDistance, layerMask, out);
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, int layerMask, RaycastHit& hit) {
    impl_->SyncPending();
    const bool onStatic = impl_->staticTree.SphereCast(origin, radius, dir, maxDistance, layerMask, hit);
    // The limit is shortened as in Raycast, so the nearer of the two hits remains in `hit`.
    const float limit = onStatic ? hit.distance : maxDistance;
    return impl_->movingTree.SphereCast(origin, radius, dir, limit, layerMask, hit) || onStatic;
}

void PhysicsWorld::OverlapSphere(Vec3 centre, float radius, int layerMask, std::vector<Collider*>& out) {
    impl_->SyncPending();
    impl_->staticTree.OverlapSphere(centre, radius, layerMask, out);
    impl_->movingTree.OverlapSphere(centre, radius, layerMask, out);
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vec3 g) {
    Impl& m = *impl_;
    m.gravity = g;
    m.world.setGravity(ToBt(g));
    for (auto& b : m.bodies) {
        // Bodies not built yet, kinematic ones and those that turned gravity off are skipped; the
        // first two read the new value when their settings are next applied.
        if (!b->body || b->kinematic || !b->useGravity) continue;
        b->body->setGravity(ToBt(g));
        // A sleeping body would not react to the new gravity until something touched it.
        b->body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignoreIt) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("physics: layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                     ") is outside 0 … 31; the collision matrix is unchanged");
        return;
    }
    Impl& m = *impl_;
    const uint32_t before = m.ignore[a];
    if (ignoreIt) {
        // Both directions are written to keep the table symmetric: layers 3 and 5 set bit 5 of
        // ignore[3] and bit 3 of ignore[5].
        m.ignore[a] |= 1u << b;
        m.ignore[b] |= 1u << a;
    } else {
        m.ignore[a] &= ~(1u << b);
        m.ignore[b] &= ~(1u << a);
    }
    // Existing pairs were filtered by the old table, so a real change has the next sync filter
    // them again. A call that changes nothing costs nothing.
    if (m.ignore[a] != before) m.matrixChanged = m.dirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer outside the table counts as colliding.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->ignore[a] >> b) & 1u;
}

// --- frame ----------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // A step of zero or negative length is skipped entirely: no transforms are read and no hooks
    // run.
    if (impl_->closed || dt <= 0) return;
    impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    if (impl_->closed) return;
    impl_->SyncFromTransforms();
    impl_->SyncPending();
}

void PhysicsWorld::Shutdown() {
    // Set before the release, so that nothing can be registered with this world while it is being
    // emptied.
    impl_->closed = true;
    impl_->Release();
}

bool PhysicsWorld::IsShutDown() const { return impl_->closed; }
int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::JointCount() const {
    int n = 0;
    // Joints still waiting for their bodies have no constraint and are not counted.
    for (const auto& j : impl_->joints) n += j->constraint ? 1 : 0;
    return n;
}
int PhysicsWorld::TriggerPairCount() const { return static_cast<int>(impl_->tracker.TriggerPairCount()); }

}  // namespace platform
