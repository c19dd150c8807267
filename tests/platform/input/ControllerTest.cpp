// The first-person controller on small box worlds: falling and standing,
// walking and running along its facing, walls, steps, slopes, jumps, the
// movement switch, teleports, and the camera look that turns it.
#include <cmath>

#include "InputFixture.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {
// A shop zone's view of the player.
class ZoneCounter : public Behaviour {
public:
    // CompareTag yields 0 or 1 when added, so colliders without the Player tag leave the counts
    // alone.
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider& other) override { enters += other.CompareTag("Player"); }
    void OnTriggerExit(Collider& other) override { exits += other.CompareTag("Player"); }
};
EMBERLINE_REGISTER(ZoneCounter, Behaviour) {}
}  // namespace

class ControllerTest : public InputFixture {};

TEST_F(ControllerTest, FallsOntoTheFloorAndStaysThere) {
    Floor();
    MakePlayer({0, 3, 0});
    EXPECT_TRUE(player->GetComponent<Rigidbody>() && player->GetComponent<Rigidbody>()->isKinematic())
        << "a kinematic body, so trigger zones see the player";
    Frames(5, kFrame);
    EXPECT_LT(PlayerAt().y, 3.0f);
    EXPECT_FALSE(player->isGrounded());
    // The drop from 3 to 0.92 is 2.08 m, about 0.65 s or 39 frames at ordinary gravity, so the
    // player has landed well before these 90 frames end.
    Frames(90, kFrame);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(PlayerAt().y, StandingY(0), 0.01f);
    // Two more seconds at rest would reveal slow sinking or sideways drift.
    Frames(120, kFrame);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(PlayerAt().y, StandingY(0), 0.01f);
    EXPECT_NEAR(PlayerAt().x, 0, 1e-4f);
    EXPECT_NEAR(PlayerAt().z, 0, 1e-4f);
}

TEST_F(ControllerTest, TriggerZonesSeeThePlayerWalkInAndOut) {
    Floor();
    BoxCollider* zone = Box("ShopZone", {-2, 0, 2}, {2, 2, 4});
    zone->isTrigger = true;
    auto* counter = zone->gameObject()->AddComponent<ZoneCounter>();
    MakePlayer({0, StandingY(0), 0});
    controls->SetMove(InputSource::Console, {0, 0.5f});
    Frames(90, kFrame);  // z 0 → 3: inside, and not blocked by the trigger
    EXPECT_NEAR(PlayerAt().z, 3, 0.1f);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 0);
    // Another 3 m brings the player to z = 6, with the capsule's back at 5.65 and so clear of the
    // zone's end at 4.
    Frames(90, kFrame);
    EXPECT_EQ(counter->exits, 1);
}

TEST_F(ControllerTest, WalksAndRunsAlongItsFacing) {
    struct Case {
        const char* name;
        float yaw;
        Vec2 stick;
        Vec3 perSecond;  // expected travel
        bool running;
    };
    const Case cases[] = {
        {"half stick forward walks at half speed", 0, {0, 0.5f}, {0, 0, 2}, false},
        {"full stick runs", 0, {0, 1}, {0, 0, 7}, true},
        {"facing +X, forward is +X", 90, {0, 0.5f}, {2, 0, 0}, false},
        {"strafe right", 0, {0.5f, 0}, {2, 0, 0}, false},
        {"back", 180, {0, -0.5f}, {0, 0, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh world by calling SetUp and TearDown by hand. The test framework
        // also calls them around the whole test, so both have to bear running twice in a row.
        SetUp();
        Floor();
        MakePlayer({0, StandingY(0), 0}, c.yaw);
        Frames(10, kFrame);
        const Vec3 start = PlayerAt();
        controls->SetMove(InputSource::Console, c.stick);
        // Sixty frames are one second, so the distance moved equals the speed. Half a stick gives
        // 2 m/s but a full one 7 m/s, more than double, because it switches to running.
        Frames(60, kFrame);
        const Vec3 moved = PlayerAt() - start;
        EXPECT_NEAR(moved.x, c.perSecond.x, 0.1f);
        EXPECT_NEAR(moved.z, c.perSecond.z, 0.1f);
        EXPECT_NEAR(PlayerAt().y, StandingY(0), 0.01f);
        EXPECT_EQ(player->isRunning(), c.running);
        controls->SetMove(InputSource::Console, {});
        // One frame lets the controller read the released stick; from then on the position must
        // not change.
        Frames(1, kFrame);
        const Vec3 stop = PlayerAt();
        Frames(10, kFrame);
        EXPECT_NEAR(Distance(PlayerAt(), stop), 0, 1e-4f) << "letting go of the stick stops at once";
        TearDown();
    }
}

TEST_F(ControllerTest, AWallStopsItAndItSlidesAlong) {
    Floor();
    Box("Wall", {-10, 0, 2}, {10, 3, 2.5f});
    MakePlayer({0, StandingY(0), 0});
    controls->SetMove(InputSource::Console, {0.3f, 0.4f});  // half a stick, 37° to the right of the wall's normal
    // The stick's length is 0.5, which gives 2 m/s: 1.6 toward the wall and 1.2 along it. Over two
    // seconds the sideways share adds up to 2.4 m, so x passes 2 if the wall takes away just the
    // part that runs into it.
    Frames(120, kFrame);
    EXPECT_NEAR(PlayerAt().z, 2 - 0.35f - 0.02f, 0.02f) << "stopped a skin's width off the wall";
    EXPECT_GT(PlayerAt().x, 2.0f) << "kept sliding to the right";
    EXPECT_NEAR(PlayerAt().y, StandingY(0), 0.01f);
    EXPECT_TRUE(player->isGrounded());

    // Straight into it: no creeping through, no climbing.
    controls->SetMove(InputSource::Console, {0, 1});
    // Running for two seconds would cover 14 m, far more than the wall's 0.5 m thickness.
    Frames(120, kFrame);
    EXPECT_NEAR(PlayerAt().z, 2 - 0.35f - 0.02f, 0.02f);
    EXPECT_NEAR(PlayerAt().y, StandingY(0), 0.01f);
}

TEST_F(ControllerTest, StepsOntoLedgesUpToStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c :
         {Case{0.1f, true}, Case{0.3f, true}, Case{0.38f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.height);
        SetUp();
        Floor();
        Box("Ledge", {-5, 0, 1.5f}, {5, c.height, 10});
        MakePlayer({0, StandingY(0), 0});
        // The table is built around this default: 0.38 lies just below it and 0.45 just above.
        // Another value would make the rows meaningless, so the test stops here.
        ASSERT_FLOAT_EQ(player->stepOffset, 0.4f);
        controls->SetMove(InputSource::Console, {0, 0.5f});
        Frames(90, kFrame);
        if (c.climbs) {
            // The ledge begins at z = 1.5, so beyond 2.2 the whole capsule, 0.35 in radius, is
            // over it.
            EXPECT_GT(PlayerAt().z, 2.2f);
            EXPECT_NEAR(PlayerAt().y, StandingY(c.height), 0.02f);
            EXPECT_TRUE(player->isGrounded());
        } else {
            EXPECT_NEAR(PlayerAt().z, 1.5f - 0.35f - 0.02f, 0.03f);
            EXPECT_NEAR(PlayerAt().y, StandingY(0), 0.02f);
        }
        TearDown();
    }
}

TEST_F(ControllerTest, WalksUpGentleSlopesAndNotUpSteepOnes) {
    for (const float angle : {20.0f, 60.0f}) {
        SCOPED_TRACE(angle);
        SetUp();
        Floor();
        // A long ramp rising toward +Z from z = 2.
        GameObject* ramp = GameObject::Create("Ramp");
        const float length = 10;
        const float rad = angle * kDeg2Rad;
        // Places the box's centre so that the lower edge of its top face lies at y = 0, z = 2,
        // flush with the floor. From that edge the centre is half the length up the slope and half
        // the 1 m thickness below the surface. For 20° this gives y = 1.71 - 0.47 = 1.24 and z = 2
        // + 4.70 + 0.17 = 6.87. Without the correction the ramp would start with a step or sink
        // into the floor.
        ramp->transform()->SetPositionAndRotation({0, std::sin(rad) * length * 0.5f - std::cos(rad) * 0.5f,
                                                   2 + std::cos(rad) * length * 0.5f + std::sin(rad) * 0.5f},
                                                  Quat::Euler(-angle, 0, 0));
        ramp->AddComponent<BoxCollider>()->size = {6, 1, length};
        MakePlayer({0, StandingY(0), 0});
        controls->SetMove(InputSource::Console, {0, 0.5f});
        Frames(200, kFrame);
        // Comparing with slopeLimit picks the expectation. The limit has to lie between the two
        // angles for both outcomes to be tested.
        if (angle < player->slopeLimit) {
            EXPECT_GT(PlayerAt().y, StandingY(0) + 1.0f) << "went up the ramp";
            EXPECT_TRUE(player->isGrounded());
        } else {
            EXPECT_LT(PlayerAt().y, StandingY(0) + 0.45f) << "a steep ramp is a wall (a step's height at most)";
        }
        TearDown();
    }
}

TEST_F(ControllerTest, JumpsJumpHeightAndLands) {
    Floor();
    MakePlayer({0, StandingY(0), 0});
    Frames(5, kFrame);
    controls->PressJump();
    // The height is sampled after every frame because the top of the jump lies somewhere in
    // between, and leftGround shows that the player really was in the air.
    float peak = PlayerAt().y;
    bool leftGround = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1, kFrame);
        peak = std::max(peak, PlayerAt().y);
        leftGround = leftGround || !player->isGrounded();
    }
    EXPECT_TRUE(leftGround);
    EXPECT_NEAR(peak - StandingY(0), player->jumpHeight, 0.08f);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(PlayerAt().y, StandingY(0), 0.01f);

    // A press in mid-air does not jump again.
    controls->PressJump();
    // The press above starts a proper jump from the floor; those after 20 and 31 frames come in
    // mid-air. Sampling begins after the last one, so the first jump must still be near its top by
    // then, and a second jump would lift the peak beyond jumpHeight.
    Frames(20, kFrame);
    peak = StandingY(0);
    controls->PressJump();
    Frames(1, kFrame);
    Frames(10, kFrame);
    controls->PressJump();
    for (int i = 0; i < 80; ++i) {
        Frames(1, kFrame);
        peak = std::max(peak, PlayerAt().y);
    }
    EXPECT_NEAR(peak - StandingY(0), player->jumpHeight, 0.08f);
}

TEST_F(ControllerTest, HeadAgainstACeilingEndsTheJump) {
    Floor();
    Box("Ceiling", {-5, 2.3f, -5}, {5, 3, 5});
    MakePlayer({0, StandingY(0), 0});
    Frames(5, kFrame);
    controls->PressJump();
    float peak = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1, kFrame);
        peak = std::max(peak, PlayerAt().y);
    }
    // The position is the capsule's centre and the head is 0.9 above it. Standing, the head is at
    // 1.82, which leaves 0.48 m below the ceiling.
    EXPECT_LE(peak + 0.9f, 2.3f) << "the head never entered the ceiling";
    EXPECT_TRUE(player->isGrounded());
}

TEST_F(ControllerTest, MovementSwitchFreezesTheControls) {
    Floor();
    MakePlayer({0, StandingY(0), 0});
    Frames(5, kFrame);
    const TypeInfo* type = player->typeInfo();
    ASSERT_NE(type, nullptr);
    const MethodInfo* method = type->FindMethod("MovementPlayerSwitch", 1);
    ASSERT_NE(method, nullptr) << "scenes and GUI code call it by name";
    Json result;
    std::string error;
    // The arguments travel as a JSON array, here with the single value false.
    ASSERT_TRUE(method->invoke(*player, Json::array({false}), PathRefCodec::Instance(), result, error)) << error;
    EXPECT_FALSE(player->canMove);

    const Vec3 start = PlayerAt();
    controls->SetMove(InputSource::Console, {0, 1});
    controls->PressJump();
    controls->AddLook({200, 0});
    Frames(60, kFrame);
    EXPECT_NEAR(Distance(PlayerAt(), start), 0, 1e-4f);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 0, 1e-3f) << "the look waits too";
    EXPECT_FALSE(player->isRunning());

    player->MovementPlayerSwitch(true);
    // The stick was pushed while the switch was off and is still held, so walking resumes without
    // new input. Half a second at 7 m/s gives about 3.5 m.
    Frames(30, kFrame);
    EXPECT_GT(PlayerAt().z, start.z + 2);
}

TEST_F(ControllerTest, FollowsTheTransformWhenOtherCodeMovesThePlayer) {
    Floor();
    Box("Block", {4, 0, -1}, {6, 2, 1});
    MakePlayer({0, StandingY(0), 0});
    Frames(5, kFrame);
    // A spawn point sets the transform directly, right in front of the block.
    player->transform()->SetPosition({3, StandingY(0), 0});
    controls->SetMove(InputSource::Console, {0.5f, 0});
    // From x = 3 the block is reached at 3.63. Had the controller kept its old place at 0, one
    // second at 2 m/s would have ended at 2.
    Frames(60, kFrame);
    EXPECT_NEAR(PlayerAt().x, 4 - 0.35f - 0.02f, 0.03f) << "walked from the new place into the block";

    // The rotation asks for a pitch of 30° and a yaw of 90°, of which the body takes just the yaw.
    player->Teleport({-3, StandingY(0) + 1, 2}, Quat::Euler(30, 90, 0));
    EXPECT_NEAR(player->transform()->eulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(player->transform()->eulerAngles().x, 0, 1e-3f) << "the body stays upright";
    // Letting go of the stick before the next frame keeps x at -3 during the fall.
    controls->SetMove(InputSource::Console, {});
    Frames(60, kFrame);
    EXPECT_NEAR(PlayerAt().x, -3, 1e-3f);
    EXPECT_NEAR(PlayerAt().y, StandingY(0), 0.01f) << "fell the metre down and stands";
}

TEST_F(ControllerTest, CameraLookTurnsTheBodyAndTiltsTheCamera) {
    Floor();
    MakePlayer({0, StandingY(0), 0});
    look->sensitivity = 0.1f;
    look->smoothing = 10;
    controls->AddLook({300, 100});  // right and up
    Frames(1, kFrame);
    // 300 × 0.1 and 100 × 0.1: the totals jump to their full value at once, while the body and
    // camera follow with smoothing. Up is positive in mouseY and negative in pitch.
    EXPECT_FLOAT_EQ(look->mouseX, 30);
    EXPECT_FLOAT_EQ(look->mouseY, 10);
    const float firstYaw = player->transform()->eulerAngles().y;
    EXPECT_GT(firstYaw, 0.5f);
    EXPECT_LT(firstYaw, 30) << "smoothed: part of the way in the first frame";
    Frames(120, kFrame);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 30, 0.05f);
    EXPECT_NEAR(look->pitch(), -10, 0.05f) << "looking up";
    EXPECT_NEAR(look->transform()->localEulerAngles().y, 0, 1e-3f) << "the yaw is on the body";

    // Pitch stops at the limits.
    controls->AddLook({0, -100000});
    Frames(120, kFrame);
    // The input asks for -10000°, and the total itself is clamped. Otherwise the view would stay
    // stuck until the excess was undone.
    EXPECT_FLOAT_EQ(look->mouseY, -85);
    EXPECT_NEAR(look->pitch(), 85, 0.05f);

    // A turn given by code stays: the look only adds its own turns.
    player->transform()->SetRotation(Quat::Euler(0, 200, 0));
    controls->AddLook({100, 0});
    // The new look adds 10° to the 200° set by code. Applying the total in mouseX, 30 + 10, as an
    // absolute yaw would give 40.
    Frames(120, kFrame);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 210, 0.05f);
}
