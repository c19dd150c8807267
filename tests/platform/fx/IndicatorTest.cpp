// The damage-direction arrow, off-screen markers and film grain.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/fx/FilmGrain.h"
#include "platform/fx/OffScreenIndicator.h"
#include "platform/render/Camera.h"
#include "platform/render/HudOverlay.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Gives the tests a camera at a height of 1.6 that looks along +Z until a test turns it.
class IndicatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InstallRender(false);
        GameObject* cam = GameObject::Create("MainCamera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 1.6f, 0});
        camera = cam->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(IndicatorTest, DamageArrowPointsAtTheAttackerRelativeToTheView) {
    auto* indicator = GameObject::Create("HUD")->AddComponent<DamageIndicator>();
    struct Case {
        const char* name;
        float yaw;
        Vec3 attacker;
        float angle;
    };
    // The angle is the attacker's bearing on the ground less the camera's yaw, positive to the
    // right. For "front left", 5 to the left and 5 ahead give -45; with a yaw of 90, an attacker
    // at bearing 0 gives -90.
    const Case cases[] = {
        {"ahead", 0, {0, 0, 5}, 0},
        {"right", 0, {5, 0, 0}, 90},
        {"left", 0, {-5, 0, 0}, -90},
        {"front left", 0, {-5, 3, 5}, -45},  // height does not matter
        {"turned right, attacker on the old right", 90, {5, 0, 0}, 0},
        {"turned right, attacker ahead of the old view", 90, {0, 0, 5}, -90},
    };
    for (const Case& c : cases) {
        // The pitch of 20 would distort the angle if the direction were not flattened onto the
        // ground first.
        camera->transform()->SetEulerAngles({20, c.yaw, 0});  // looking down a little changes nothing
        indicator->Show(c.attacker);
        EXPECT_NEAR(indicator->angle(), c.angle, 0.01f) << c.name;
    }
    camera->transform()->SetEulerAngles({0, 0, 0});
    indicator->Show({0.01f, 0, -5});
    // Straight behind can come out as 180 or -180, so the sign is dropped. The small x offset puts
    // the attacker about 0.1 degrees off the axis, well within the tolerance.
    EXPECT_NEAR(std::fabs(indicator->angle()), 180, 0.5f) << "behind";
    const Vec2 p = indicator->screenPosition();
    // The screen centre is (960, 540) and y grows downwards, so a larger y lies lower.
    EXPECT_NEAR(p.x, 960, 1);
    EXPECT_GT(p.y, 540) << "an attacker behind shows the arrow below the centre";
}

TEST_F(IndicatorTest, DamageArrowFadesOverItsDurationAndDrawsWhileShown) {
    auto* indicator = GameObject::Create("HUD")->AddComponent<DamageIndicator>();
    indicator->duration = 1;
    EXPECT_FALSE(indicator->isShowing());
    indicator->Show({5, 0, 0});
    // Two frames of 0.25 s use up half of the one second duration, and the alpha has fallen evenly
    // to one half.
    Frames(2, 0.25f);
    EXPECT_TRUE(indicator->isShowing());
    EXPECT_NEAR(indicator->alpha(), 0.5f, 1e-4f);
    ASSERT_EQ(HudOverlay::Instance().Marks().size(), 1u);
    EXPECT_EQ(HudOverlay::Instance().Marks()[0].shape, HudShape::Arrow);
    EXPECT_NEAR(HudOverlay::Instance().Marks()[0].angle, 90, 0.01f);
    // The second half second reaches the duration, so the arrow ends and its mark has to leave the
    // overlay as well.
    Frames(2, 0.25f);
    EXPECT_FALSE(indicator->isShowing());
    EXPECT_TRUE(HudOverlay::Instance().Marks().empty());
}

// Place is static and takes the screen size as an argument, so this test needs neither an engine
// nor a camera.
TEST(OffScreenPlacementTest, PointsOffScreenClampToTheInsetEdge) {
    const Vec2 screen{1920, 1080};
    struct Case {
        const char* name;
        Vec3 point;
        bool onScreen;
        Vec2 at;
        float angle;
    };
    // With an inset of 50 the markers stay within x 50 to 1870 and y 50 to 1030. For the corner
    // case the offset is (4000, 4000); the 490 down to the edge run out before the 910 across,
    // giving (1450, 1030). A negative z means behind and mirrors the offset: 100 is 860 left of
    // the centre, so the marker goes right. With no offset at all it goes to the bottom.
    const Case cases[] = {
        {"on screen", {500, 300, 10}, true, {500, 300}, 180},
        {"right", {5000, 540, 10}, false, {1870, 540}, 90},
        {"left", {-800, 540, 10}, false, {50, 540}, -90},
        {"above", {960, -2000, 10}, false, {960, 50}, 0},
        {"below right, the corner", {960 + 4000, 540 + 4000, 10}, false, {960 + 490, 1030}, 135},
        {"behind, mirrored: the left half means right", {100, 540, -10}, false, {1870, 540}, 90},
        {"dead behind", {960, 540, -10}, false, {960, 1030}, 180},
    };
    for (const Case& c : cases) {
        // Both outputs start with values the case does not expect, so a result that Place failed
        // to write would show.
        bool on = !c.onScreen;
        float angle = -1;
        const Vec2 p = OffScreenIndicator::Place(c.point, screen, 50, on, angle);
        EXPECT_EQ(on, c.onScreen) << c.name;
        EXPECT_NEAR(p.x, c.at.x, 0.5f) << c.name;
        EXPECT_NEAR(p.y, c.at.y, 0.5f) << c.name;
        EXPECT_NEAR(angle, c.angle, 0.01f) << c.name;
    }
}

TEST_F(IndicatorTest, MarkersFollowTheirTargetsAndGoWithThem) {
    auto* markers = GameObject::Create("Markers")->AddComponent<OffScreenIndicator>();
    GameObject* door = GameObject::Create("tutorialDoor");
    // Level with the camera and straight ahead, so the door projects onto the screen centre. The
    // shop lies equally far behind.
    door->transform()->SetPosition({0, 1.6f, 10});
    GameObject* shop = GameObject::Create("tutorialWeaponShop");
    shop->transform()->SetPosition({0, 1.6f, -10});
    markers->AddIndicator(door->transform(), 1);
    markers->AddIndicator(shop->transform(), 1);
    // Adding the same target again must not create a second marker, even with a different second
    // argument.
    markers->AddIndicator(door->transform(), 0);
    EXPECT_EQ(markers->indicatorCount(), 2) << "one marker per target";
    // Marker positions are worked out during a frame, so one has to run before they are read.
    Frames(1);
    const OffScreenMarker* d = markers->FindMarker(door->transform());
    const OffScreenMarker* s = markers->FindMarker(shop->transform());
    ASSERT_TRUE(d && s);
    EXPECT_TRUE(d->onScreen);
    EXPECT_NEAR(d->screenPosition.x, 960, 0.5f);
    EXPECT_NEAR(d->screenPosition.y, 540, 0.5f);
    EXPECT_FALSE(s->onScreen);
    EXPECT_GT(s->screenPosition.y, 540) << "behind: the marker waits at the bottom edge";
    EXPECT_LE(s->screenPosition.y, static_cast<float>(Screen::height()));

    // Half a turn swaps the two targets: the shop comes into view and the door falls behind.
    camera->transform()->SetEulerAngles({0, 180, 0});
    Frames(1);
    EXPECT_FALSE(markers->FindMarker(door->transform())->onScreen);
    EXPECT_TRUE(markers->FindMarker(shop->transform())->onScreen);

    markers->RemoveIndicator(shop->transform());
    EXPECT_FALSE(markers->HasIndicator(shop->transform()));
    // The shop's marker was removed by hand, so the count reaches zero only if the door's marker
    // goes without a call.
    Destroy(door);
    Frames(2);
    EXPECT_EQ(markers->indicatorCount(), 0) << "a destroyed target takes its marker with it";
}

TEST_F(IndicatorTest, FilmGrainAppliesOnlyWhileEnabledOnACamera) {
    auto* grain = camera->gameObject()->AddComponent<FilmGrain>();
    grain->intensity = 0.4f;
    Frames(1);
    EXPECT_TRUE(grain->isApplied());
    EXPECT_NEAR(HudOverlay::Instance().filmGrainIntensity(), 0.4f, 1e-6f);
    grain->SetEnabled(false);
    // The overlay takes up the change during a frame, so its intensity is read after one.
    Frames(1);
    EXPECT_FALSE(grain->isApplied());
    EXPECT_EQ(HudOverlay::Instance().filmGrainIntensity(), 0);
    grain->SetEnabled(true);
    // The grain itself is enabled again here, so the zero below comes from the camera alone.
    camera->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(HudOverlay::Instance().filmGrainIntensity(), 0) << "no camera, no picture to grain";

    // There is an enabled grain here but no Camera on its object, so it is not applied.
    auto* stray = GameObject::Create("NoCamera")->AddComponent<FilmGrain>();
    Frames(1);
    EXPECT_FALSE(stray->isApplied());
}

}  // namespace
