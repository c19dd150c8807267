// Trigger enter / stay / exit and collision enter, counted over fixed steps.
#include <string>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsFixture.h"

using namespace platform;

namespace {

// Counts the trigger and collision callbacks that both sides of a pair receive over fixed steps.
// Each test starts with a floating body inside a trigger zone, with a recorder on either object,
// then runs steps, ends or changes the overlap, and compares the counts. The scene must be changed
// before the steps that are meant to notice it. Colliders are remembered by pointer and compared
// by identity, while collisions are copied so that they can be read after the callback.
class Recorder : public Behaviour {
public:
    int enters = 0, stays = 0, exits = 0;
    std::vector<Collider*> others;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        others.push_back(&other);
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
    void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); }
};

}  // namespace

class TriggerContactTest : public PhysicsFixture {
public:
    // A static trigger zone and a floating body inside it, each with a recorder.
    void SetUp() override {
        PhysicsFixture::SetUp();
        zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
        zone->isTrigger = true;
        zoneLog = zone->gameObject()->AddComponent<Recorder>();
        GameObject* player = Object("Player", {0, 0, 0});
        // Without gravity the body stays at the zone's centre, so the overlap lasts until a test
        // ends it.
        body = Body(player, 1, false);
        playerCollider = player->AddComponent<CapsuleCollider>();
        playerLog = player->AddComponent<Recorder>();
    }
    // These members are public because the lambdas in the exit test reach them through a
    // TriggerContactTest reference, which protected access would not allow from a derived test
    // class.
    BoxCollider* zone = nullptr;
    Recorder* zoneLog = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* playerCollider = nullptr;
    Recorder* playerLog = nullptr;
};

TEST_F(TriggerContactTest, EnterOnceThenStayEveryFixedStep) {
    Steps(5);
    for (Recorder* r : {zoneLog, playerLog}) {
        EXPECT_EQ(r->enters, 1);
        // The first of the five steps gives the enter and no stay, which leaves four stays.
        EXPECT_EQ(r->stays, 4);
        EXPECT_EQ(r->exits, 0);
    }
    ASSERT_EQ(zoneLog->others.size(), 1u);
    EXPECT_EQ(zoneLog->others[0], playerCollider);
    EXPECT_EQ(playerLog->others[0], zone);
    EXPECT_TRUE(zoneLog->collisions.empty()) << "a trigger never makes contacts";
}

// However the overlap ends, both sides hear one exit and nothing after it.
TEST_F(TriggerContactTest, ExitOnceWhenTheOverlapEnds) {
    struct Case {
        const char* what;
        void (*end)(TriggerContactTest&);
    };
    const Case cases[] = {
        {"the body walks out",
         [](TriggerContactTest& t) {
             t.body->transform()->SetPosition({0, 0, 10});
         }},
        {"the body's collider is disabled", [](TriggerContactTest& t) { t.playerCollider->SetEnabled(false); }},
        {"the trigger is disabled", [](TriggerContactTest& t) { t.zone->SetEnabled(false); }},
        {"the body's object is deactivated", [](TriggerContactTest& t) { t.body->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new engine and new recorders, so counts start from 0 again. The pairs
        // stay balanced: the framework's own SetUp comes before the first TearDown, and its
        // TearDown follows the last SetUp.
        TearDown();
        SetUp();
        Steps(5);
        c.end(*this);
        Steps(5);
        for (Recorder* r : {zoneLog, playerLog}) {
            EXPECT_EQ(r->enters, 1);
            // The overlap ends between steps, so the next step reports the exit and adds no stay
            // to the first four.
            EXPECT_EQ(r->stays, 4);
            EXPECT_EQ(r->exits, 1);
        }
    }
}

TEST_F(TriggerContactTest, ExitOnceWhenTheOtherSideIsDestroyed) {
    Steps(5);
    Destroy(playerCollider->gameObject());
    Steps(5);  // the destroy happens at the end of the first of these frames
    EXPECT_EQ(zoneLog->enters, 1);
    // The first frame after Destroy still runs its step with the body present, adding one stay to
    // the four before it. Only the zone's recorder is read, since the player's is destroyed with
    // its object.
    EXPECT_EQ(zoneLog->stays, 5);
    EXPECT_EQ(zoneLog->exits, 1);
}

TEST_F(TriggerContactTest, ABodyFallingOnTheFloorReportsOneContactWithPointAndNormal) {
    // Switched off before the first step, so the zone takes no part in this test.
    zone->SetEnabled(false);
    body->transform()->SetPosition({50, 5, 0});  // away from the zone
    BoxCollider* floor = Box("Floor", {50, -0.5f, 0}, {10, 1, 10});
    Recorder* floorLog = floor->gameObject()->AddComponent<Recorder>();
    body->useGravity = true;
    // 150 steps of 0.02 s are 3 seconds, enough for the drop and a stretch of resting in which a
    // repeated enter would show.
    Steps(150);
    ASSERT_EQ(playerLog->collisions.size(), 1u) << "enter once, not every step of resting";
    const Collision& c = playerLog->collisions[0];
    EXPECT_EQ(c.gameObject, floor->gameObject());
    EXPECT_EQ(c.collider, floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(c.point.x, 50.0f, 0.05f);
    EXPECT_VEC_NEAR(c.normal, Vec3::Up(), 1e-2f);
    // The velocity is the other side's minus the receiver's own: the floor stands still and the
    // body moves down, so y is positive for the player.
    EXPECT_GT(c.relativeVelocity.y, 5.0f) << "the floor comes up at the falling body";

    ASSERT_EQ(floorLog->collisions.size(), 1u);
    EXPECT_EQ(floorLog->collisions[0].rigidbody, body);
    EXPECT_EQ(floorLog->collisions[0].gameObject, body->gameObject());
    // Each side gets the normal pointing towards itself, so the floor sees the opposite of the
    // player's.
    EXPECT_VEC_NEAR(floorLog->collisions[0].normal, Vec3::Down(), 1e-2f);
    EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.05f) << "the capsule rests on the floor";
}
