// Rigid bodies: blasts, the kinematic switch and ragdolls.
#include <iterator>
#include <vector>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RagdollJoint.h"

using namespace platform;

// Runs rigid bodies through fixed steps of 0.02 s and checks where they end up. Each test builds
// its scene with the fixture's helpers, changes bodies between steps, calls Steps to let the
// simulation act, and then reads transforms, velocities, ray hits or joint counts. Several tests
// hold bodies kinematic or switched off first and then release them, because that switch is how a
// posed figure turns into a falling one. Where joints are involved, the distance between two
// bodies is measured before the release and must still hold after it.
class BodyTest : public PhysicsFixture {};

// The area blast the game applies: every body the sphere touches gets the explosion force.
TEST_F(BodyTest, AnExplosionPushesTwoBoxesApartTheNearerHarderNothingBeyondTheRadius) {
    // Gravity is off so that the blast is the only source of velocity, and the mass of 2 divides
    // the expected speeds below.
    auto crate = [&](const char* name, float x) {
        BoxCollider* box = Box(name, {x, 0, 0}, {1, 1, 1});
        return Body(box->gameObject(), 2, false);
    };
    Rigidbody* nearLeft = crate("Near", -1.5f);
    Rigidbody* farRight = crate("Far", 3);
    Rigidbody* outside = crate("Outside", 8);
    const Vec3 centre{0, 0, 0};
    const float radius = 5, power = 100;

    std::vector<Collider*> touched;
    // The unit crates reach from -2 to -1, from 2.5 to 3.5 and from 7.5 to 8.5 along x, so a
    // sphere of radius 5 touches the first two only.
    ASSERT_EQ(Physics::OverlapSphere(centre, radius, Physics::kAllLayers, touched), 2);
    for (Collider* c : touched) c->attachedRigidbody()->AddExplosionForce(power, centre, radius);
    outside->AddExplosionForce(power, centre, radius);  // beyond the radius: nothing
    // The default force mode acts over time, so the velocities can be read only after a step has
    // applied it.
    Steps(1);

    const Vec3 vNear = nearLeft->velocity(), vFar = farRight->velocity();
    EXPECT_LT(vNear.x, 0) << "pushed away from the centre";
    EXPECT_GT(vFar.x, 0);
    EXPECT_GT(vNear.Length(), vFar.Length());
    // Force over one step: power * (1 - d / r) / mass * dt.
    EXPECT_NEAR(vNear.Length(), power * (1 - 1.5f / radius) / 2 * kStep, 1e-3f);
    // The falloff uses the distance to the crate's centre, not to its nearest face. The near crate
    // gets 100 * 0.7 / 2 * 0.02 = 0.7 m/s and the far one 100 * 0.4 / 2 * 0.02 = 0.4 m/s.
    EXPECT_NEAR(vFar.Length(), power * (1 - 3.0f / radius) / 2 * kStep, 1e-3f);
    EXPECT_EQ(outside->velocity(), Vec3{});
    Steps(10);
    EXPECT_LT(nearLeft->transform()->position().x, -1.5f);
    EXPECT_GT(farRight->transform()->position().x, 3.0f);
}

TEST_F(BodyTest, TheUpwardsModifierLiftsWhatItPushes) {
    Rigidbody* crate = Body(Box("Crate", {2, 0, 0}, {1, 1, 1})->gameObject(), 1, false);
    crate->AddExplosionForce(50, {0, 0, 0}, 10, 2, ForceMode::Impulse);
    const Vec3 v = crate->velocity();  // an impulse changes the velocity at once
    EXPECT_GT(v.x, 0);
    EXPECT_GT(v.y, 0);
    // The modifier tilts the push upwards but does not change its strength: the falloff still uses
    // the true distance of 2 from the centre, giving 50 * 0.8 = 40 at mass 1. Measured from a
    // centre lowered by 2 it would be about 36.
    EXPECT_NEAR(v.Length(), 50 * (1 - 2.0f / 10), 1e-3f);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransformAndFallWhenSwitchedBack) {
    Floor();
    BoxCollider* box = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = Body(box->gameObject());
    rb->SetKinematic(true);
    // These 0.4 s are long enough for a falling crate to drop well beyond the tolerance.
    Steps(20);
    EXPECT_NEAR(rb->transform()->position().y, 5.0f, 1e-5f) << "no gravity while kinematic";

    rb->transform()->SetPosition({2, 4, 0});  // code moves it: the collider comes along
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, Vec3::Down(), hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.rigidbodyObject, rb->gameObject());
    // The crate is 1 m high and centred at y = 4, so the ray must meet its top at 4.5. A hit on
    // the floor would mean the collider had stayed behind at x = 0.
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-4f);

    rb->SetKinematic(false);
    // Two seconds cover the fall of 3.5 m and the settling. At rest the centre lies half a crate
    // above the floor top, at 0.5.
    Steps(100);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.03f) << "fell onto the floor";
    // The jump from x = 0 to 2 happened within one step. Had it been kept as speed, the released
    // crate would have flown off sideways.
    EXPECT_NEAR(rb->transform()->position().x, 2.0f, 0.05f);

    rb->SetKinematic(true);
    rb->transform()->SetPosition({2, 3, 0});
    Steps(20);
    EXPECT_NEAR(rb->transform()->position().y, 3.0f, 1e-5f);
}

TEST_F(BodyTest, AKinematicBodyPushesDynamicOnesAside) {
    Rigidbody* ball = Body(Object("Ball", {0, 0, 0}), 1, false);
    ball->gameObject()->AddComponent<SphereCollider>()->radius = 0.5f;
    Rigidbody* wall = Body(Box("Pusher", {-2, 0, 0}, {1, 2, 2})->gameObject());
    wall->SetKinematic(true);
    for (int i = 0; i < 30; ++i) {
        // Each target builds on the current transform, so a step has to follow every move. Thirty
        // moves of 0.1 m take the centre from -2 to 1, and the front face, half a metre ahead,
        // from -1.5 to 1.5, right through the ball's starting place.
        wall->MovePosition(wall->transform()->position() + Vec3{0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(wall->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_GT(ball->transform()->position().x, 1.4f) << "shoved ahead of the pusher";
}

// A five-bone figure described in data, standing kinematic 1 m above the floor.
TEST_F(BodyTest, ARagdollFallsWhenSwitchedPhysicalAndComesToRestOnTheFloor) {
    Floor();
    GameObject* root = Object("Zombie", {0, 1, 0});
    root->SetActive(false);  // filled in like a prefab, then woken with its data
    // Positions are local to the parent bone. With the root at y = 1 the hips stand at 2, the
    // spine at 2.5, the head at 3.1 and both legs at 1.5.
    auto bone = [&](const char* name, Transform* parent, Vec3 local) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(local);
        return go;
    };
    GameObject* hips = bone("Hips", root->transform(), {0, 1, 0});
    GameObject* spine = bone("Spine", hips->transform(), {0, 0.5f, 0});
    GameObject* head = bone("Head", spine->transform(), {0, 0.6f, 0});
    GameObject* legL = bone("LegL", hips->transform(), {-0.2f, -0.5f, 0});
    GameObject* legR = bone("LegR", hips->transform(), {0.2f, -0.5f, 0});

    auto* ragdoll = root->AddComponent<Ragdoll>();
    // The parent is an index into the bones list below, with -1 for the bone that has none. The
    // order of the entries therefore matters: the spine's 0 means the hips and the head's 1 means
    // the spine.
    auto describe = [](GameObject* go, int parent, const char* kind, Vec3 size, Vec3 center) {
        RagdollBone b;
        b.bone = go;
        b.parent = parent;
        b.collider = kind;
        b.size = size;
        b.center = center;
        return b;
    };
    ragdoll->bones = {
        describe(hips, -1, "box", {0.5f, 0.3f, 0.3f}, {}),
        describe(spine, 0, "capsule", {0.3f, 0.6f, 0}, {0, 0.25f, 0}),
        describe(head, 1, "sphere", {0.3f, 0, 0}, {0, 0.15f, 0}),
        describe(legL, 0, "capsule", {0.2f, 0.9f, 0}, {0, -0.4f, 0}),
        describe(legR, 0, "capsule", {0.2f, 0.9f, 0}, {0, -0.4f, 0}),
    };
    // The list has to be complete before the root wakes, since the bodies are expected to exist
    // right after this call.
    root->SetActive(true);
    ASSERT_EQ(ragdoll->boneBodies().size(), 5u);
    EXPECT_FALSE(ragdoll->isPhysical());

    const float headStart = head->transform()->position().y;
    Steps(30);
    EXPECT_NEAR(head->transform()->position().y, headStart, 1e-4f) << "kinematic bones hold their pose";

    // Five bones need four joints, as the hips have no parent to hang from. They are already there
    // while the bones are still kinematic.
    EXPECT_EQ(PhysicsWorld::Find(ActiveScene())->JointCount(), 4);
    const float neck = Distance(head->transform()->position(), spine->transform()->position());
    ragdoll->SetPhysical(true);
    // The sideways push tips the upright figure over, so that it cannot stay balanced on its legs.
    ragdoll->AddForceToAll({20, 0, 0});
    Steps(250);  // five seconds
    for (const Ref<Rigidbody>& rb : ragdoll->boneBodies()) {
        SCOPED_TRACE(rb->gameObject()->name);
        const float y = rb->transform()->position().y;
        EXPECT_GT(y, -0.05f) << "above the floor";
        EXPECT_LT(y, 0.8f) << "fell down";
        EXPECT_LT(rb->velocity().Length(), 0.1f) << "at rest";
    }
    // The head starts at 3.1, so it has to end below 1.6.
    EXPECT_LT(head->transform()->position().y, headStart - 1.5f);
    EXPECT_NEAR(Distance(head->transform()->position(), spine->transform()->position()), neck, 0.05f)
        << "the joints hold the bones together";
    // Only the bones carry bodies. The simulation moves them away from the root, whose position no
    // longer tells where the figure lies.
    EXPECT_NEAR(root->transform()->position().y, 1.0f, 1e-6f) << "the root itself stays put";
    // Each joint sits on the child bone and points to the body of its parent.
    EXPECT_EQ(head->GetComponent<RagdollJoint>()->connectedBody.Get(), spine->GetComponent<Rigidbody>());
}

// The collision matrix from scene data: an ignored layer pair passes through.
TEST_F(BodyTest, IgnoredLayerPairsPassThroughEachOther) {
    constexpr int kFloorLayer = 5, kGhostLayer = 6, kCrateLayer = 7;
    Floor()->gameObject()->layer = kFloorLayer;
    auto* settings = Object("Physics", {})->AddComponent<PhysicsSettings>();
    settings->ignoredLayerPairs = {{kFloorLayer, kGhostLayer}};
    settings->Apply();
    // The pair was listed as floor and ghost and is asked for the other way round: the order of
    // the two layers must not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGhostLayer, kFloorLayer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kCrateLayer, kFloorLayer));
    // Both boxes start at the same height, 3 m apart so that they never touch each other. Only the
    // layer decides which one the floor stops.
    Rigidbody* ghost = Body(Box("Ghost", {0, 2, 0}, {1, 1, 1}, kGhostLayer)->gameObject());
    Rigidbody* crate = Body(Box("Crate", {3, 2, 0}, {1, 1, 1}, kCrateLayer)->gameObject());
    Steps(100);
    EXPECT_LT(ghost->transform()->position().y, -5.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    // Queries ignore the matrix: they go by their own mask.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vec3::Down(), hit, 10, 1 << kFloorLayer));
}

// The body a collider belongs to is remembered between events, and found
// again the moment the hierarchy, the components or a body's switch change.
TEST_F(BodyTest, AttachedBodyFollowsReparentingNewBodiesAndTheirSwitch) {
    BoxCollider* part = Box("Part", {0, 0, 0}, {1, 1, 1});
    // This first question makes the collider remember that it has no body, and the changes below
    // have to undo that answer.
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
    GameObject* cart = GameObject::Create("Cart");
    Rigidbody* cartBody = Body(cart, 10, true);
    EXPECT_EQ(part->attachedRigidbody(), nullptr) << "asked again, still none";

    part->transform()->SetParent(cart->transform());
    EXPECT_EQ(part->attachedRigidbody(), cartBody);
    EXPECT_EQ(part->attachedRigidbody(), cartBody);

    Rigidbody* own = Body(part->gameObject(), 1, true);
    EXPECT_EQ(part->attachedRigidbody(), own) << "its own body comes first";
    // With the nearest body switched off, the search goes on up the hierarchy to the cart.
    own->SetEnabled(false);
    EXPECT_EQ(part->attachedRigidbody(), cartBody) << "a disabled body counts as none";
    cartBody->SetEnabled(false);
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
    // The cart's body is switched on again first, so that the null below can only come from
    // leaving the cart.
    cartBody->SetEnabled(true);
    part->transform()->SetParent(nullptr);
    EXPECT_EQ(part->attachedRigidbody(), nullptr) << "off the cart";
}

// A kinematic body that pushes nothing (a living zombie's bone) is still hit
// by rays, lets a falling crate through, and once switched dynamic falls
// and collides with its joint holding. Beside it, one that pushes as usual.
TEST_F(BodyTest, AKinematicBodyThatPushesNothingIsOnlyForQueriesUntilItFalls) {
    struct Case {
        bool pushes;
        float x;
        float crateRestsAbove;  // the crate's centre comes to rest above this height …
        float crateRestsBelow;  // … and below this one
        BoxCollider *upper = nullptr, *lower = nullptr, *crate = nullptr;
        Rigidbody *upperBody = nullptr, *lowerBody = nullptr;
    };
    // Upper's top lies at 1.2 + 0.2 = 1.4. Where it pushes, the crate of half height 0.2 comes to
    // rest on it at 1.6; where it does not, the crate drops through both boxes to the floor and
    // rests at 0.2. The two setups stand 10 m apart so that they cannot disturb each other.
    Case cases[] = {{true, 0, 1.5f, 1.8f}, {false, 10, 0.1f, 0.6f}};
    Floor();
    for (Case& c : cases) {
        c.upper = Box("Upper", {c.x, 1.2f, 0}, {1, 0.4f, 1});
        c.upperBody = Body(c.upper->gameObject(), 3);
        c.lower = Box("Lower", {c.x, 0.6f, 0}, {0.4f, 0.4f, 0.4f});
        c.lowerBody = Body(c.lower->gameObject(), 3);
        for (Rigidbody* rb : {c.upperBody, c.lowerBody}) {
            rb->pushesWhileKinematic = c.pushes;
            rb->SetKinematic(true);
        }
        auto* joint = c.lower->gameObject()->AddComponent<RagdollJoint>();
        joint->connectedBody = c.upperBody;
        c.crate = Box("Crate", {c.x, 3, 0}, {0.4f, 0.4f, 0.4f});
        Body(c.crate->gameObject(), 1);
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.pushes ? "pushes" : "queries only");
        RaycastHit hit;
        // The ray runs 0.4 beside the middle: inside Upper, which reaches 0.5 to each side, but
        // past the crate above it, which reaches only 0.2.
        ASSERT_TRUE(Physics::Raycast({c.x + 0.4f, 5, 0}, Vec3::Down(), hit, 10));
        EXPECT_EQ(hit.collider, c.upper) << "rays see it either way";
    }
    Steps(150);
    EXPECT_EQ(PhysicsWorld::Find(ActiveScene())->JointCount(), 2);
    for (Case& c : cases) {
        SCOPED_TRACE(c.pushes ? "pushes" : "queries only");
        const float y = c.crate->transform()->position().y;
        EXPECT_GT(y, c.crateRestsAbove);
        EXPECT_LT(y, c.crateRestsBelow);
        EXPECT_NEAR(c.upper->transform()->position().y, 1.2f, 1e-4f) << "kinematic: holds still";
    }

    // The bodies fall: now they collide (land on the floor, not through it) and the joint holds.
    std::vector<float> gaps;
    // The gap is 1.2 - 0.6 = 0.6 in both setups. It is taken just before the release, as the joint
    // has to keep it through the fall.
    for (Case& c : cases) {
        gaps.push_back(Distance(c.upper->transform()->position(), c.lower->transform()->position()));
        for (Rigidbody* rb : {c.upperBody, c.lowerBody}) rb->SetKinematic(false);
    }
    Steps(200);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.pushes ? "pushes" : "queries only");
        EXPECT_GT(c.lower->transform()->position().y, 0.0f);
        EXPECT_LT(c.upper->transform()->position().y, 1.1f) << "fell";
        EXPECT_NEAR(Distance(c.upper->transform()->position(), c.lower->transform()->position()), gaps[i], 0.1f);
    }
}

// A living zombie's bone bodies are switched off: its joints wait for them
// through any number of syncs (other colliders coming and going) and hold
// once the bodies are back and falling.
TEST_F(BodyTest, AJointWaitsForItsSwitchedOffBodiesAndHoldsWhenTheyReturn) {
    Floor();
    BoxCollider* upper = Box("Upper", {0, 3, 0}, {0.4f, 0.4f, 0.4f});
    Rigidbody* upperBody = Body(upper->gameObject(), 3);
    upperBody->SetKinematic(true);
    BoxCollider* lower = Box("Lower", {0, 2.4f, 0}, {0.4f, 0.4f, 0.4f});
    Rigidbody* lowerBody = Body(lower->gameObject(), 3);
    // The body is off before the joint is added, so the joint never sees a moment with both of its
    // bodies present.
    lowerBody->SetEnabled(false);
    lower->gameObject()->AddComponent<RagdollJoint>()->connectedBody = upperBody;
    PhysicsWorld* world = PhysicsWorld::Find(ActiveScene());
    for (int i = 0; i < 5; ++i) {
        // The crates stand well to the side and serve only to change the set of colliders, with
        // every second one switched off again at once.
        Box("Crate", {5.0f + static_cast<float>(i), 0.2f, 0}, {0.4f, 0.4f, 0.4f})->SetEnabled(i % 2 == 0);
        Steps(2);
        EXPECT_EQ(world->JointCount(), 0) << "no body to hold yet";
    }
    const float gap = Distance(upper->transform()->position(), lower->transform()->position());
    lowerBody->SetEnabled(true);
    Steps(100);
    EXPECT_EQ(world->JointCount(), 1);
    EXPECT_NEAR(Distance(upper->transform()->position(), lower->transform()->position()), gap, 0.1f)
        << "hangs from the kinematic box instead of falling to the floor";
    // Hanging 0.6 below the box held at y = 3, the lower one stays near 2.4. Without the joint two
    // seconds would take it down to the floor, to 0.2.
    EXPECT_GT(lower->transform()->position().y, 2.0f);
}
