// The on-screen controls and the desktop mapping, fed through the frame's raw
// input as the window delivers it: the stick with its dead zone and rim, two
// fingers at once, the fire button that also steers, one-frame presses, the
// zoom switch, and the keyboard and mouse onto the same controls.
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/InputEvents.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/FireButton.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/input/JumpButton.h"
#include "platform/input/LookPad.h"
#include "platform/input/ReloadButton.h"
#include "platform/input/TouchControls.h"
#include "platform/input/ZoomButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

// UISystem.h is left out: its PointerPhase clashes with the one of InputEvents.h.
namespace platform {
// Declared by hand, so its name, namespace and signature must match the real definition, or the
// test fails to link.
void InstallUI();
}

using namespace platform;

namespace {
// What the controls said during each frame's Update.
class ControlsProbe : public Behaviour {
public:
    // Update adds one entry to each of the four lists, so the same index means the same frame in
    // all of them, and back() is the latest frame.
    std::vector<bool> reload, jump, escape;
    std::vector<Vec2> looks;
    void Update() override {
        // With no current controls the frame is recorded as false and a zero look instead of being
        // skipped, which keeps the lists the same length.
        TouchControls* c = TouchControls::Current();
        reload.push_back(c && c->reloadPressed());
        jump.push_back(c && c->jumpPressed());
        escape.push_back(c && c->escapePressed());
        looks.push_back(c ? c->lookDelta() : Vec2{});
    }
};
EMBERLINE_REGISTER(ControlsProbe, Behaviour) {}

constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

// Builds a HUD of fixed pixel rectangles on a 1920 x 1080 screen. The touch points in the tests
// are worked out from these rectangles: the fire button at (1500, 600), 200 pixels wide and high,
// is pressed at its centre (1600, 700). Moving or resizing a widget in SetUp therefore means
// changing those points too.
class TouchControlsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Canvas::SetScreenSize(1920, 1080);
        InstallUI();
        InstallInput();
        hud = GameObject::Create("HUD");
        hud->AddComponent<RectTransform>();
        hud->AddComponent<Canvas>();
        controls = hud->AddComponent<TouchControls>();
        // The pad covers the right half of the screen and is created before the buttons that lie
        // on it. The fire test relies on the button, not the pad below, getting the touch, so keep
        // this order.
        look = Widget<LookPad>("LookPad", 960, 0, 960, 1080);
        stick = Widget<Joystick>("Stick", 100, 600, 300, 300);
        GameObject* knob = Panel("Knob", stick->gameObject(), 125, 125, 50, 50);
        // The knob rests on the stick's centre, (250, 750) on the screen, which is exactly where
        // the tests press. Its image must not take the touch, or the press would land on the knob
        // instead of the stick.
        knob->AddComponent<Image>()->raycastTarget = false;
        fire = Widget<FireButton>("FireButton", 1500, 600, 200, 200);
        zoom = Widget<ZoomButton>("ZoomButton", 1500, 300, 150, 150);
        Widget<ReloadButton>("ReloadButton", 1700, 300, 150, 150);
        Widget<JumpButton>("JumpButton", 1700, 850, 150, 150);
        pause = Panel("PauseButton", hud, 50, 50, 100, 100);
        pause->AddComponent<Image>();
        pause->AddComponent<Button>()->onClick.AddListener([this] { ++pauses; });
        probe = GameObject::Create("Probe")->AddComponent<ControlsProbe>();
        // One frame passes before the test body, so no input arrives in the frame that created the
        // widgets.
        Frames(1, kFrame);
    }
    void TearDown() override {
        // The screen size is static and outlives the fixture object, so it is put back for
        // whatever runs next in the process.
        Canvas::SetScreenSize(1920, 1080);
        EngineFixture::TearDown();
    }

    // A rectangle at (x, y) from the parent's top-left, y down, in pixels.
    static GameObject* Panel(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // Anchors and pivot all sit at the top-left corner, (0, 1) with y up, so the anchored
        // position runs from corner to corner. The caller's y points down and is negated below:
        // the pause button at (50, 50) gets (50, -50) and covers 50 to 150 on both axes.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, -y});
        return go;
    }
    template <typename T>
    T* Widget(const std::string& name, float x, float y, float w, float h) {
        GameObject* go = Panel(name, hud, x, y, w, h);
        // The image gives the rectangle something for a touch to hit; the widget component itself
        // is added after it.
        go->AddComponent<Image>();
        return go->AddComponent<T>();
    }

    // Raw input as the window hands it over; it counts in the next frame.
    static void Finger(int id, PointerPhase phase, float x, float y) {
        // Pointer 0 is the mouse, so its left button state has to change together with the pointer
        // event. A move leaves the button as it was, and other ids never touch it.
        if (id == 0 && phase != PointerPhase::Move)
            InputEvents::Instance().SetMouseButton(0, phase == PointerPhase::Down);
        InputEvents::Instance().AddPointer({id, phase, {x, y}, {}});
    }
    static void KeyDown(Key k, bool down = true) { InputEvents::Instance().AddKey({k, down}); }

    Vec2 KnobOnScreen() {
        // The knob's rectangle may have changed since the last layout, so the layout is brought up
        // to date before its centre is read. The result is in screen pixels with y down, the same
        // space as the touch points.
        UI::ForceLayout();
        return stick->gameObject()->FindChild("Knob")->GetComponent<RectTransform>()->GetWorldCenter();
    }

    GameObject* hud = nullptr;
    GameObject* pause = nullptr;
    TouchControls* controls = nullptr;
    LookPad* look = nullptr;
    Joystick* stick = nullptr;
    FireButton* fire = nullptr;
    ZoomButton* zoom = nullptr;
    ControlsProbe* probe = nullptr;
    // Clicks on the pause button. GoogleTest makes a new fixture object for each test, so the
    // count starts at zero every time.
    int pauses = 0;
};

namespace {
::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance) {
    // Each axis is compared by itself, so the tolerance describes a square, not a circle. A NaN
    // fails, because no comparison with it is true.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
                                         << " of (" << expected.x << ", " << expected.y << ")";
}
}  // namespace

TEST_F(TouchControlsTest, StickMapsADragWithItsDeadZoneAndRimAndSpringsBack) {
    // The stick's centre is at (250, 750); radius 100, dead zone 0.1.
    struct Case {
        const char* name;
        Vec2 offset;  // screen pixels from the centre (y down)
        Vec2 axis;    // what the stick reads (y up)
        Vec2 knob;    // where the knob sits, from the centre
    };
    // The axis is the part of the push beyond the dead zone, rescaled to 0..1: 55 of 100 pixels is
    // 0.55, and (0.55 - 0.1) / 0.9 = 0.5. The knob follows the finger even inside the dead zone,
    // where the axis stays zero. Past the rim the length is cut to 100 and the direction kept, so
    // (-300, 300) puts the knob at (-70.71, 70.71). The last case has to end at the rim, since the
    // running check after the loop depends on it.
    const Case cases[] = {
        {"inside the dead zone", {5, 0}, {0, 0}, {5, 0}},
        {"half way right", {55, 0}, {0.5f, 0}, {55, 0}},
        {"half way up", {0, -55}, {0, 0.5f}, {0, -55}},
        {"past the rim", {300, 0}, {1, 0}, {100, 0}},
        {"past the rim down-left", {-300, 300}, {-0.7071f, -0.7071f}, {-70.71f, 70.71f}},
    };
    // The press is on the exact centre and the finger stays down through all the cases; each move
    // gives an absolute position, so no case builds on the one before.
    Finger(1, PointerPhase::Down, 250, 750);
    Frames(1, kFrame);
    ASSERT_TRUE(stick->isPressed());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Finger(1, PointerPhase::Move, 250 + c.offset.x, 750 + c.offset.y);
        Frames(1, kFrame);
        EXPECT_TRUE(Near(stick->axis(), c.axis, 1e-3f));
        EXPECT_TRUE(Near(controls->moveAxis(), c.axis, 1e-3f));
        EXPECT_TRUE(Near(KnobOnScreen() - Vec2{250, 750}, c.knob, 0.05f));
    }
    EXPECT_TRUE(controls->isRunning()) << "pushed to the rim";
    Finger(1, PointerPhase::Up, 0, 0);  // lifted anywhere
    Frames(1, kFrame);
    EXPECT_FALSE(stick->isPressed());
    EXPECT_TRUE(Near(controls->moveAxis(), Vec2{}, 1e-6f));
    EXPECT_FALSE(controls->isRunning());
    EXPECT_TRUE(Near(KnobOnScreen(), Vec2(250, 750), 0.05f));
}

TEST_F(TouchControlsTest, TwoFingersDriveTheStickAndTheLookPadAtOnce) {
    Finger(1, PointerPhase::Down, 250, 750);
    Finger(2, PointerPhase::Down, 1200, 500);
    Frames(1, kFrame);
    // 55 pixels right of the centre reads as 0.5 on the stick. The other finger goes 30 right and
    // 20 up, which is a look of (30, 20) because looks have y up.
    Finger(1, PointerPhase::Move, 305, 750);
    Finger(2, PointerPhase::Move, 1230, 480);
    Finger(3, PointerPhase::Down, 260, 760);  // a third finger on the stick is ignored
    // If the stick followed this finger, the axis would point up and left instead of staying at
    // (0.5, 0).
    Finger(3, PointerPhase::Move, 150, 650);
    Frames(1, kFrame);
    EXPECT_TRUE(Near(controls->moveAxis(), Vec2(0.5f, 0), 1e-3f));
    Frames(1, kFrame);  // looks gathered after an Update count in the next frame
    EXPECT_TRUE(Near(controls->lookDelta(), Vec2(30, 20), 1e-4f));
    EXPECT_TRUE(Near(probe->looks.back(), Vec2(30, 20), 1e-4f));

    Finger(1, PointerPhase::Up, 305, 750);
    Finger(3, PointerPhase::Up, 150, 650);
    // The pad measures from the finger's previous position, not from where it went down: 1230 to
    // 1260 gives 30, while the distance from the first touch would give 60.
    Finger(2, PointerPhase::Move, 1260, 480);
    // The first frame takes in the move and the second hands it out as the look.
    Frames(2, kFrame);
    EXPECT_TRUE(Near(controls->moveAxis(), Vec2{}, 1e-6f));
    EXPECT_TRUE(Near(controls->lookDelta(), Vec2(30, 0), 1e-4f));
    Frames(1, kFrame);
    EXPECT_TRUE(Near(controls->lookDelta(), Vec2{}, 1e-6f)) << "a look lasts one frame";
}

TEST_F(TouchControlsTest, FireIsHeldOnTheButtonAndItsDragSteers) {
    Finger(4, PointerPhase::Down, 1600, 700);
    Frames(1, kFrame);
    EXPECT_TRUE(controls->fireHeld());
    Finger(4, PointerPhase::Move, 1620, 710);
    Frames(2, kFrame);
    EXPECT_TRUE(controls->fireHeld());
    // The finger went 20 right and 10 down the screen; with y up that is (20, -10).
    EXPECT_TRUE(Near(controls->fireDragDelta(), Vec2(20, -10), 1e-4f));
    EXPECT_TRUE(Near(controls->lookPadDelta(), Vec2{}, 1e-6f)) << "the look pad under it got nothing";
    // The total look includes the fire button's drag, so aiming goes on while the same finger
    // fires.
    EXPECT_TRUE(Near(controls->lookDelta(), Vec2(20, -10), 1e-4f));
    Finger(4, PointerPhase::Up, 1620, 710);
    Frames(1, kFrame);
    EXPECT_FALSE(controls->fireHeld());

    // Hiding the controls while the finger is down lets go of fire.
    Finger(5, PointerPhase::Down, 1600, 700);
    Frames(1, kFrame);
    ASSERT_TRUE(controls->fireHeld());
    // No frame runs before the next check: hiding the button has to release fire at once, not at
    // the next update.
    fire->gameObject()->SetActive(false);
    EXPECT_FALSE(controls->fireHeld());
    // The finger lifts while the button is hidden. Showing the button again must not bring the old
    // hold back.
    Finger(5, PointerPhase::Up, 1600, 700);
    Frames(1, kFrame);
    fire->gameObject()->SetActive(true);
    EXPECT_FALSE(controls->fireHeld());
}

TEST_F(TouchControlsTest, ReloadJumpAndEscapeArePressesOfOneFrame) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and use only static
        // helpers.
        void (*press)();
        // Picks which of the probe's lists the case reads.
        std::vector<bool> ControlsProbe::*seen;
        size_t lagFrames;  // frames after the press before the Update that sees it
    };
    // A widget's click is raised after that frame's Update, so the probe sees it one frame later.
    // Keys and a direct call are already there when the same frame's Update runs, hence lag 0.
    // Some cases go down and up within a single frame, and that must still count as a press.
    const Case cases[] = {
        {"reload button",
         [] {
             Finger(6, PointerPhase::Down, 1775, 375);
             Finger(6, PointerPhase::Up, 1775, 375);
         },
         &ControlsProbe::reload, 1},
        {"jump button",
         [] {
             Finger(7, PointerPhase::Down, 1775, 925);
             Finger(7, PointerPhase::Up, 1775, 925);
         },
         &ControlsProbe::jump, 1},
        {"R key",
         [] {
             KeyDown(Key::R);
             KeyDown(Key::R, false);
         },
         &ControlsProbe::reload, 0},
        {"Space key", [] { KeyDown(Key::Space); }, &ControlsProbe::jump, 0},
        {"Escape key", [] { KeyDown(Key::Escape); }, &ControlsProbe::escape, 0},
        {"console-style press", [] { TouchControls::Current()->PressReload(); }, &ControlsProbe::reload, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists keep growing from case to case, so only the entries added after this point are
        // compared.
        const size_t before = (probe->*c.seen).size();
        c.press();
        Frames(4, kFrame);
        std::vector<bool> seen((probe->*c.seen).begin() + static_cast<std::ptrdiff_t>(before), (probe->*c.seen).end());
        // Exactly one of the four frames may be true. For the reload button that is {false, true,
        // false, false}, so a press that is late, repeated or lost fails alike.
        std::vector<bool> wanted(4, false);
        wanted[c.lagFrames] = true;
        EXPECT_EQ(seen, wanted);
        // The Space case holds its key for all four frames and must still give a single press. The
        // key is let go here so that it does not stay down in the cases after it.
        KeyDown(Key::Space, false);
    }
}

TEST_F(TouchControlsTest, ZoomButtonTogglesAndCodeSetsIt) {
    Finger(8, PointerPhase::Down, 1575, 375);
    Finger(8, PointerPhase::Up, 1575, 375);
    Frames(1, kFrame);
    EXPECT_TRUE(controls->zoom());
    controls->SetZoom(false);  // a weapon switch turns the aim off
    EXPECT_FALSE(controls->zoom());
    InputEvents::Instance().SetMouseButton(1, true);  // the right button toggles it on the desktop
    Frames(3, kFrame);
    EXPECT_TRUE(controls->zoom()) << "once per press, not per frame held";
    InputEvents::Instance().SetMouseButton(1, false);
    // The button has to be seen up for a frame; otherwise the next down would be part of the same
    // hold and would not toggle.
    Frames(1, kFrame);
    InputEvents::Instance().SetMouseButton(1, true);
    Frames(1, kFrame);
    EXPECT_FALSE(controls->zoom());
}

TEST_F(TouchControlsTest, KeyboardMovesAndRuns) {
    struct Case {
        std::vector<Key> held;
        Vec2 axis;
        bool running;
    };
    // Two keys at right angles are scaled to length 1, so each axis is 1 / sqrt(2) = 0.7071 and a
    // diagonal is no faster. Opposite keys cancel out.
    const Case cases[] = {
        {{Key::W}, {0, 1}, false},
        {{Key::S}, {0, -1}, false},
        {{Key::A, Key::W}, {-0.7071f, 0.7071f}, false},
        {{Key::D, Key::A}, {0, 0}, false},
        {{Key::W, Key::Shift}, {0, 1}, true},
        {{}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.axis.x) + "," + ::testing::PrintToString(c.axis.y));
        // Key states last from case to case, so the five keys are released first. Releases and
        // presses arrive in the same frame, and the later event decides.
        for (Key k : {Key::W, Key::A, Key::S, Key::D, Key::Shift}) KeyDown(k, false);
        for (Key k : c.held) KeyDown(k);
        Frames(1, kFrame);
        EXPECT_TRUE(Near(controls->moveAxis(), c.axis, 1e-3f));
        EXPECT_EQ(controls->isRunning(), c.running);
    }
}

TEST_F(TouchControlsTest, MouseLooksAndFiresOnlyWhenItMissesTheWidgets) {
    InputEvents::Instance().AddMouseMotion({12, 5});
    Frames(1, kFrame);
    EXPECT_TRUE(Near(probe->looks.back(), Vec2(12, -5), 1e-4f)) << "mouse down is looking down";
    controls->mouseLook = false;
    InputEvents::Instance().AddMouseMotion({12, 5});
    Frames(1, kFrame);
    EXPECT_TRUE(Near(probe->looks.back(), Vec2{}, 1e-6f));
    controls->mouseLook = true;

    // Down on the world (nothing of the HUD there): fire.
    Finger(0, PointerPhase::Down, 700, 300);
    Frames(1, kFrame);
    EXPECT_TRUE(controls->fireHeld());
    Finger(0, PointerPhase::Up, 700, 300);
    Frames(1, kFrame);
    EXPECT_FALSE(controls->fireHeld());

    // Down on a button: the button gets the click, nothing fires, no look while it is held.
    Finger(0, PointerPhase::Down, 100, 100);
    InputEvents::Instance().AddMouseMotion({3, 0});
    Frames(1, kFrame);
    EXPECT_FALSE(controls->fireHeld());
    // The look is checked for this second motion, when the button has already held the press for a
    // frame.
    InputEvents::Instance().AddMouseMotion({3, 0});
    Frames(1, kFrame);
    EXPECT_TRUE(Near(probe->looks.back(), Vec2{}, 1e-6f));
    Finger(0, PointerPhase::Up, 100, 100);
    Frames(1, kFrame);
    // The click comes with the release on the same button, once for the whole press.
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(controls->fireHeld());

    // The mouse is a finger on the on-screen controls too.
    Finger(0, PointerPhase::Down, 250, 750);
    // 55 pixels up from the stick's centre, which reads as 0.5 after the dead zone.
    Finger(0, PointerPhase::Move, 250, 695);
    Frames(1, kFrame);
    EXPECT_TRUE(Near(controls->moveAxis(), Vec2(0, 0.5f), 1e-3f));
    EXPECT_FALSE(controls->fireHeld());
    // Release and new press arrive in one frame and are handled in order: the stick lets go first,
    // then the fire button takes the same pointer.
    Finger(0, PointerPhase::Up, 250, 695);
    Finger(0, PointerPhase::Down, 1600, 700);
    Frames(1, kFrame);
    EXPECT_TRUE(Near(controls->moveAxis(), Vec2{}, 1e-6f));
    EXPECT_TRUE(controls->fireHeld()) << "through the fire button";
}
