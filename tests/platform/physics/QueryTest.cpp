// Rays and sphere casts against small scenes built in code.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/ShapeQueries.h"

using namespace platform;

// Compares rays, sphere casts, overlap tests and exported triangles with answers found another
// way. The small scenes have hit points that follow from the sizes and positions given, and they
// are queried straight after being built; later changes of shape or place need a step first. The
// random tests set the world's queries against a plain loop over the colliders, and the capsule
// casts against a slow walk along the path. Both seed Random, so a failing case comes up again on
// the next run.
class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, RayDownHitsTheFloorAtTheRightPointAndNormal) {
    BoxCollider* floor = Floor();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, -2}, Vec3::Down(), hit));
    EXPECT_VEC_NEAR(hit.point, Vec3(3, 0, -2), 1e-4f);
    EXPECT_VEC_NEAR(hit.normal, Vec3::Up(), 1e-5f);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_EQ(hit.collider, floor);
    EXPECT_EQ(hit.gameObject(), floor->gameObject());
    EXPECT_EQ(hit.rigidbody, nullptr);

    EXPECT_FALSE(Physics::Raycast({3, 5, -2}, Vec3::Down(), hit, 4.9f)) << "too short";
    EXPECT_FALSE(Physics::Raycast({3, 5, -2}, Vec3::Up(), hit)) << "pointing away";
    // The floor fills y from -1 to 0. A ray that begins within a shape does not report it, not
    // even on the way out.
    EXPECT_FALSE(Physics::Raycast({3, -0.5f, -2}, Vec3::Down(), hit)) << "starts inside the floor";
    // The mask ~1 clears bit 0, the layer the floor is on by default.
    EXPECT_FALSE(Physics::Raycast({3, 5, -2}, Vec3::Down(), hit, Physics::kInfinity, ~1)) << "masked out";
}

TEST_F(QueryTest, RayThroughATriggerHitsWhatIsBehind) {
    BoxCollider* floor = Floor();
    BoxCollider* zone = Box("Zone", {0, 2, 0}, {4, 2, 4});
    // The zone fills y from 1 to 3, so it lies across the ray's path. Were it solid, the hit would
    // come at distance 7 instead of 10.
    zone->isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vec3::Down(), hit));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);

    std::vector<RaycastHit> all;
    EXPECT_EQ(Physics::RaycastAll({0, 10, 0}, Vec3::Down(), all), 1);
    std::vector<Collider*> touching;
    // The sphere covers y from 1.5 to 2.5, wholly inside the zone and clear of the floor, so the
    // trigger is all it could find.
    EXPECT_EQ(Physics::OverlapSphere({0, 2, 0}, 0.5f, Physics::kAllLayers, touching), 0) << "triggers never show";
}

// Each shape, moved, turned and scaled, hit from outside along a known line.
TEST_F(QueryTest, RaysHitEveryShapeOnItsSurface) {
    struct Case {
        const char* what;
        Vec3 origin, dir, point, normal;
    };
    GameObject* box = Object("Box", {10, 1, 0});
    box->transform()->SetLocalScale({2, 1, 1});
    box->transform()->SetEulerAngles({0, 90, 0});  // its long local X now runs along world Z
    // Scale doubles the size along local X to 4, which the turn lays along world Z: the end face
    // is at z = 2. Across it the box stays 2 wide, so its side is at x = 9.
    box->AddComponent<BoxCollider>()->size = {2, 2, 2};
    auto* sphere = Object("Sphere", {-10, 1, 0})->AddComponent<SphereCollider>();
    sphere->radius = 1.5f;
    // The offset raises the centre to y = 2, and with the radius of 1.5 the top comes to 3.5.
    sphere->center = {0, 1, 0};
    auto* capsule = Object("Capsule", {0, 0, 10})->AddComponent<CapsuleCollider>();
    capsule->direction = 0;  // lying along X
    // The height includes both round caps, so the tip is at x = 2 and the straight part ends at 2
    // - 0.5 = 1.5, just where the side ray comes down.
    capsule->height = 4;
    capsule->radius = 0.5f;
    auto* hull = Object("Wedge", {0, 0, -10})->AddComponent<MeshCollider>();
    // The slope falls from height 2 at local z = -1 to 0 at z = 1. The ray meets it in the middle,
    // at height 1, where the normal leans equally up and forward.
    hull->vertices = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 2, -1}, {1, 2, -1}};  // a ramp rising to -Z
    auto* cylinder = Object("Pillar", {0, 0, 20})->AddComponent<MeshCollider>();
    cylinder->mesh = "cylinder";

    const Vec3 slope = Vec3(0, 1, 1).Normalized();
    const Case cases[] = {
        {"box end", {10, 1, 10}, Vec3::Back(), {10, 1, 2}, Vec3::Forward()},
        {"box side", {0, 1, 0}, Vec3::Right(), {9, 1, 0}, Vec3::Left()},
        {"sphere on its offset centre", {-10, 10, 0}, Vec3::Down(), {-10, 3.5f, 0}, Vec3::Up()},
        {"capsule cap", {5, 0, 10}, Vec3::Left(), {2, 0, 10}, Vec3::Right()},
        {"capsule side", {1.5f, 5, 10}, Vec3::Down(), {1.5f, 0.5f, 10}, Vec3::Up()},
        {"hull slope", {0, 5, -10}, Vec3::Down(), {0, 1, -10}, slope},
        {"primitive cylinder top", {0, 5, 20}, Vec3::Down(), {0, 1, 20}, Vec3::Up()},
    };
    // All shapes share one scene, spaced out so that each ray meets only its own target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, hit));
        EXPECT_VEC_NEAR(hit.point, c.point, 2e-3f);
        EXPECT_VEC_NEAR(hit.normal, c.normal, 2e-2f);
        EXPECT_NEAR(hit.distance, Distance(c.origin, c.point), 2e-3f);
    }
}

TEST_F(QueryTest, SphereCastFindsACapsuleBehindATriggerOnlyWhenTheMaskAllows) {
    constexpr int kEnemyLayer = 8;
    auto* capsule = Object("Zombie", {0, 1, 10}, kEnemyLayer)->AddComponent<CapsuleCollider>();
    capsule->height = 2;
    capsule->radius = 0.5f;
    BoxCollider* zone = Box("Zone", {0, 1, 5}, {3, 3, 1});
    zone->isTrigger = true;

    struct Case {
        const char* what;
        int mask;
        bool hits;
    };
    // The last row allows the trigger's own layer and still expects nothing: a mask cannot make a
    // trigger solid.
    const Case cases[] = {
        {"every layer", Physics::kAllLayers, true},
        {"the enemy layer only", 1 << kEnemyLayer, true},
        {"every layer but the enemy's", ~(1 << kEnemyLayer), false},
        {"the trigger's layer only", 1 << 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_EQ(Physics::SphereCast({0, 1, 0}, 0.25f, Vec3::Forward(), hit, 50.0f, c.mask), c.hits);
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider, capsule);
        EXPECT_NEAR(hit.distance, 10.0f - 0.5f - 0.25f, 1e-3f) << "the sphere's travel until it touches";
        // The point lies on the capsule's surface at 10 - 0.5 = 9.5, while the sphere's centre has
        // stopped at 9.25.
        EXPECT_VEC_NEAR(hit.point, Vec3(0, 1, 9.5f), 1e-3f);
        EXPECT_VEC_NEAR(hit.normal, Vec3::Back(), 1e-3f);
    }
    RaycastHit hit;
    // Contact comes after 9.25 m, so a cast of 9 m ends just before it.
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.25f, Vec3::Forward(), hit, 9.0f)) << "stops short";
    // The sphere starts 0.2 from the capsule's axis, much less than the 0.75 at which they touch.
    // A cast that begins in contact reports no hit, just as a ray that begins inside.
    EXPECT_FALSE(Physics::SphereCast({0, 1, 9.8f}, 0.25f, Vec3::Forward(), hit)) << "overlapping at the start";
}

TEST_F(QueryTest, SphereCastRoundsTheEdgesOfABox) {
    Box("Crate", {0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    // Passing 0.3 beside the crate's edge: a ray would miss, a sphere of 0.5 grazes the edge.
    ASSERT_TRUE(Physics::SphereCast({1.3f, 0, -10}, 0.5f, Vec3::Forward(), hit));
    EXPECT_VEC_NEAR(hit.point, Vec3(1, 0, -1), 1e-3f);
    // The centre passes 0.3 beside the edge, so the sphere touches it when still sqrt(0.25 - 0.09)
    // = 0.4 short of the front face: 10 - 1 - 0.4 = 8.6.
    const float travel = 10 - 1 - std::sqrt(0.5f * 0.5f - 0.3f * 0.3f);
    EXPECT_NEAR(hit.distance, travel, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({1.3f, 0, -10}, Vec3::Forward(), hit));
    // At x = 1.6 the path runs 0.6 from the side, more than the radius of 0.5.
    EXPECT_FALSE(Physics::SphereCast({1.6f, 0, -10}, 0.5f, Vec3::Forward(), hit));
}

TEST_F(QueryTest, CollidersComeAndGoWithTheirEnableSwitch) {
    BoxCollider* floor = Floor();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down(), hit));
    // Unlike the changes of size and place below, the switch must take effect at once, with no
    // step in between.
    floor->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down(), hit));
    floor->SetEnabled(true);
    floor->size = {40, 3, 40};  // a shape change is picked up at the next step
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down(), hit));
    // The floor grows around its centre at y = -0.5, so the top rises to -0.5 + 1.5 = 1. Moved to
    // 2.5, it reaches 4.
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    floor->transform()->SetPosition({0, 2.5f, 0});  // so is a move
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-4f);
}

// The query trees against testing every collider one by one, while crates
// move, vanish and come back (static ones rebuild their tree, moving ones update it).
// Also with layer masks while colliders change layers in place: the tree
// prunes subtrees by the layers below them, which must follow every change.
TEST_F(QueryTest, QueriesAgreeWithTestingEveryColliderWhileThingsMove) {
    Random::Seed(99);
    std::vector<BoxCollider*> boxes;
    std::vector<Rigidbody*> movers;
    auto randomIn = [](float extent) {
        return Vec3{Random::Range(-extent, extent), Random::Range(0.0f, 4.0f), Random::Range(-extent, extent)};
    };
    for (int i = 0; i < 300; ++i) {
        BoxCollider* b = Box("Crate", randomIn(30), {Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f), 1});
        b->transform()->SetEulerAngles({0, Random::Range(0.0f, 360.0f), Random::Range(0.0f, 40.0f)});
        b->gameObject()->layer = i % 3 == 0 ? 16 : i % 4;
        boxes.push_back(b);
        if (i % 10 == 0) {
            movers.push_back(Body(b->gameObject()));
            // Kinematic, so these thirty boxes go only where the test puts them and do not fall
            // between the frames.
            movers.back()->SetKinematic(true);
        }
    }
    auto inMask = [](const Collider* c, int mask) { return ((mask >> c->gameObject()->layer) & 1) != 0; };
    // The slow reference looks at every box. The best distance so far is passed on as the limit of
    // the next ray test, so a later box counts only within that reach. It starts at 100, the same
    // length the real query gets.
    auto nearest = [&](Vec3 o, Vec3 d, int mask, float& best) {
        Collider* found = nullptr;
        best = 100;
        for (BoxCollider* b : boxes) {
            if (!b->IsActiveAndEnabled() || !inMask(b, mask)) continue;
            const Transform* t = b->transform();
            const WorldShape s = WorldShape::From(b->Shape(), t->position(), t->rotation(), t->lossyScale(), nullptr);
            float dist;
            Vec3 n;
            if (ShapeQueries::Ray(s, o, d, best, dist, n)) {
                best = dist;
                found = b;
            }
        }
        return found;
    };
    for (int frame = 0; frame < 12; ++frame) {
        // The movers jump to unrelated places rather than drift, so a tree that kept old bounds
        // would soon give wrong answers.
        for (Rigidbody* m : movers) m->transform()->SetPosition(randomIn(30));
        boxes[static_cast<size_t>(frame * 7)]->SetEnabled(frame % 2 == 0);  // some go, some come back
        // Steps of ten keep the last digit of the index. In frame 0 this picks boxes 0, 10 … 90
        // and in frame 10 boxes 10, 20 … 100, which are all movers; the other frames change still
        // boxes.
        for (int k = 0; k < 10; ++k)  // some change layers, the moving ones among them
            boxes[static_cast<size_t>((frame * 31 + k * 10) % 300)]->gameObject()->layer =
                Random::Range(0, 3) == 0 ? 16 : 5;
        // The step has to come after all the changes and before the queries, since that is when
        // moves are taken over.
        Steps(1);
        // No box is ever put on layer 9, so the last mask must find nothing at all.
        const int masks[] = {Physics::kAllLayers, ~(1 << 16), 1 << 16, (1 << 1) | (1 << 5), 1 << 9};
        for (int q = 0; q < 40; ++q) {
            const Vec3 o = randomIn(35);
            const Vec3 d =
                Vec3{Random::Range(-1.0f, 1.0f), Random::Range(-0.5f, 0.5f), Random::Range(-1.0f, 1.0f)}.Normalized();
            const int mask = masks[q % 5];
            float expected;
            Collider* want = nearest(o, d, mask, expected);
            RaycastHit hit;
            ASSERT_EQ(Physics::Raycast(o, d, hit, 100, mask), want != nullptr)
                << "frame " << frame << " query " << q << " mask " << mask;
            if (want) {
                EXPECT_EQ(hit.collider, want);
                EXPECT_NEAR(hit.distance, expected, 1e-4f);
            }
        }
        for (const int mask : masks) {
            std::vector<Collider*> found;
            Physics::OverlapSphere({0, 2, 0}, 12, mask, found);
            size_t expectedCount = 0;
            for (BoxCollider* b : boxes) {
                if (!b->IsActiveAndEnabled() || !inMask(b, mask)) continue;
                const Transform* t = b->transform();
                const WorldShape s =
                    WorldShape::From(b->Shape(), t->position(), t->rotation(), t->lossyScale(), nullptr);
                if (ShapeQueries::OverlapSphere(s, {0, 2, 0}, 12)) ++expectedCount;
            }
            EXPECT_EQ(found.size(), expectedCount) << "frame " << frame << " mask " << mask;
        }
    }
}

// What the navigation mesh builder reads: world triangles facing outward, inside the bounds.
TEST_F(QueryTest, CollidersGiveOutwardTrianglesInsideTheirBounds) {
    BoxCollider* box = Box("Crate", {4, 1, -2}, {2, 1, 3});
    box->transform()->SetEulerAngles({20, 35, 0});
    auto* capsule = Object("Post", {-3, 0, 0})->AddComponent<CapsuleCollider>();
    auto* hull = Object("Barrel", {0, 0, 6})->AddComponent<MeshCollider>();
    hull->mesh = "cylinder";
    for (Collider* c : std::initializer_list<Collider*>{box, capsule, hull}) {
        SCOPED_TRACE(c->gameObject()->name);
        // Fresh lists for each collider, so that the counts and indices below belong to it alone.
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        c->AppendWorldTriangles(vertices, indices);
        // A box needs 6 faces of 2 triangles, which makes 36 indices, and the rounder shapes need
        // no fewer.
        ASSERT_GE(indices.size(), 36u);
        const Bounds bounds = c->worldBounds();
        const Vec3 centre = bounds.center;
        for (size_t i = 0; i < indices.size(); i += 3) {
            const Vec3 a = vertices[static_cast<size_t>(indices[i])], b = vertices[static_cast<size_t>(indices[i + 1])],
                       d = vertices[static_cast<size_t>(indices[i + 2])];
            // The cross product gives the side the triangle faces, and the other vector runs from
            // the middle of the shape to the triangle. A positive product means it faces outward.
            // This works because all three shapes are convex and the centre lies inside them.
            EXPECT_GT(Dot(Cross(b - a, d - a), (a + b + d) / 3.0f - centre), 0) << "triangle " << i / 3;
            Bounds grown = bounds;
            // A millimetre of slack keeps rounding at the border from failing the test.
            grown.extents += Vec3::One() * 1e-3f;
            EXPECT_TRUE(grown.Contains(a));
        }
        EXPECT_TRUE(c->IsStaticGeometry());
    }
    Rigidbody* rb = Body(box->gameObject());
    EXPECT_FALSE(box->IsStaticGeometry());
    rb->SetKinematic(true);
    rb->isStatic = true;
    EXPECT_TRUE(box->IsStaticGeometry()) << "a kinematic body flagged static is level geometry";
}

// Rays and sphere casts against turned capsules of every proportion agree
// with walking the path in small steps and asking whether the moving sphere
// touches the capsule yet: the first touch is where the cast reports its hit,
// and a path that never touches reports none. Cases that only graze the
// surface (touching by less than the step) are left out.
TEST(CapsuleCastTest, CastsAgreeWithWalkingThePathInSmallSteps) {
    Random::Seed(5);
    constexpr float kStep = 0.002f;
    // Counted so that the end of the test can tell whether both outcomes really came up.
    int hits = 0, misses = 0;
    for (int i = 0; i < 1500; ++i) {
        WorldShape s;
        s.kind = ColliderShape::Kind::Capsule;
        s.position = {Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)};
        s.rotation =
            Quat::Euler(Random::Range(-180.0f, 180.0f), Random::Range(-180.0f, 180.0f), Random::Range(-180.0f, 180.0f));
        s.radius = Random::Range(0.1f, 0.8f);
        s.halfHeight = Random::Range(0.0f, 1.2f);
        s.axis = Random::Range(0, 3);
        // Every third case has radius 0 and is tested as a ray, the rest as sphere casts.
        const float cast = i % 3 == 0 ? 0.0f : Random::Range(0.05f, 0.6f);
        const Vec3 origin{Random::Range(-6.0f, 6.0f), Random::Range(-6.0f, 6.0f), Random::Range(-6.0f, 6.0f)};
        // The path aims at a point up to 2 m off the capsule's centre on each axis, near enough to
        // hit often and far enough to miss often. A short maxT adds paths that end too early.
        const Vec3 dir =
            (s.position + Vec3{Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)} -
             origin)
                .Normalized();
        const float maxT = Random::Range(1.0f, 12.0f);
        // The walk, with the sphere a little smaller and a little larger, to tell grazes apart.
        auto firstTouch = [&](float grow) {
            // The radius is held at 0 or above, because a ray shrunk by 0.005 would otherwise get
            // a negative one.
            for (float t = 0; t <= maxT; t += kStep)
                if (ShapeQueries::OverlapSphere(s, origin + dir * t, std::max(cast + grow, 0.0f))) return t;
            // Touches are reported at 0 or later, so a negative value can stand for none.
            return -1.0f;
        };
        // A cast that starts in contact reports no hit, so the walk would disagree with it. The
        // margin of 0.01 is wider than the 0.005 used below, so neither walk begins in contact.
        if (ShapeQueries::OverlapSphere(s, origin, cast + 0.01f)) continue;  // starts touching (or nearly)
        // The larger sphere touches first and the smaller one later, so the true contact lies
        // between the two.
        const float inner = firstTouch(-0.005f), outer = firstTouch(0.005f);
        if ((inner < 0) != (outer < 0)) continue;  // a graze
        float t = -1;
        Vec3 point, normal;
        const bool hit = cast > 0 ? ShapeQueries::SphereCast(s, origin, cast, dir, maxT, t, point, normal)
                                  : ShapeQueries::Ray(s, origin, dir, maxT, t, normal);
        if (inner < 0) {
            EXPECT_FALSE(hit) << "case " << i << ": no touch on the way, yet a hit at " << t;
            ++misses;
        } else {
            ASSERT_TRUE(hit) << "case " << i << ": touches at " << inner << " but the cast missed";
            // The walk can notice a touch up to one step late, so the range is widened by a step
            // at both ends. With outer at 3.000 and inner at 3.010 the cast may answer anything
            // from 2.998 to 3.012.
            EXPECT_GE(t, outer - kStep) << "case " << i;
            EXPECT_LE(t, inner + kStep) << "case " << i;
            ++hits;
        }
    }
    // Without these counts the test would still pass if nearly all cases were skipped or fell on
    // one side.
    EXPECT_GT(hits, 200);
    EXPECT_GT(misses, 200);
}
