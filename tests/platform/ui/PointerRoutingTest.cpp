// Taps and fingers reaching widgets: visibility, groups, stacking, swallowing,
// pointer handlers, scroll views, and the console's press / tap / text.
#include <vector>

#include "UiFixture.h"
#include "platform/core/ConsoleRegistry.h"
#include "platform/core/ObjectPaths.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;

namespace {
// Records what a finger did to it.
class FingerPad : public Behaviour, public IPointerHandler {
public:
    // Holds presses and releases in order, each with its finger's id, such as "down1". Drags go
    // only into the sum below, so the list stays the same however many moves arrive.
    std::vector<std::string> events;
    Vec2 dragged;
    void OnPointerDown(const PointerEvent& e) override { events.push_back("down" + std::to_string(e.pointerId)); }
    void OnDrag(const PointerEvent& e) override { dragged += e.delta; }
    void OnPointerUp(const PointerEvent& e) override { events.push_back("up" + std::to_string(e.pointerId)); }
};
EMBERLINE_REGISTER(FingerPad, Behaviour) {}

// The least a console command needs to run. `StepFrame` does nothing, so a command run through it
// cannot move the game forward; a test calls `Frames` itself when it needs that.
class NullContext : public ConsoleContext {
public:
    void StepFrame() override {}
    float FrameSeconds() const override { return 1.0f / 60; }
    void RequestQuit() override {}
};

struct Answer {
    bool ok;
    Json json;
    std::string error;
};
// Runs one command with a context that lives only for the call. An unknown command comes back as
// not ok with an empty error text, so asserting on `ok` also catches a missing registration.
Answer RunCommand(const std::string& command, const std::vector<std::string>& args) {
    NullContext ctx;
    Answer a{false, Json::object(), {}};
    const ConsoleCommand* c = ConsoleRegistry::Find(command);
    if (!c) return a;
    a.ok = c->run(args, ctx, a.json, a.error);
    return a;
}
}  // namespace

class PointerRoutingTest : public UiFixture {};

TEST_F(PointerRoutingTest, WidgetGroupHidesAndLocksItsButtonsUntilSwitchedOn) {
    GameObject* canvas = MakeCanvas();
    int behind = 0, front = 0;
    MakeButton("Backdrop", canvas, 0, 0, 1920, 1080, &behind);
    GameObject* window = MakePanel("Window", canvas, 500, 300, 400, 300);
    auto* group = window->AddComponent<WidgetGroup>();
    // Positions are relative to the window, so the button covers 600 to 800 by 400 to 500 on
    // screen and the taps at (700, 450) land in its middle.
    MakeButton("Ok", window, 100, 100, 200, 100, &front);

    // Blocking but faded out: the button is not there for the finger, the backdrop is.
    group->SetAlpha(0);
    group->interactable = true;
    group->blocksRaycasts = true;
    TapResult r = UI::Tap(700, 450);
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 1);
    // Guards against a tap that hit nothing: the comparison then fails instead of reading through
    // null.
    EXPECT_EQ(r.hit ? r.hit->name : "", "Backdrop");

    // Switched off the usual way (0 / false / false): same.
    group->interactable = group->blocksRaycasts = false;
    UI::Tap(700, 450);
    EXPECT_EQ(front, 0);

    // Switched on (1 / true / true): the button clicks and the backdrop does not.
    group->SetAlpha(1);
    group->interactable = group->blocksRaycasts = true;
    r = UI::Tap(700, 450);
    EXPECT_EQ(front, 1);
    // One from each of the two taps made while the group was faded out. The third went to the
    // button alone.
    EXPECT_EQ(behind, 2);
    EXPECT_TRUE(r.clicked);
    EXPECT_EQ(r.hit->name, "Ok");
}

TEST_F(PointerRoutingTest, ButtonsThatCannotActSwallowTheTap) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // button and group built for their case.
        void (*disable)(Button&, WidgetGroup&);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b, WidgetGroup&) { b.interactable = false; }},
        {"component disabled", [](Button& b, WidgetGroup&) { b.SetEnabled(false); }},
        {"group not interactable", [](Button&, WidgetGroup& g) { g.interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so each resets the loop, installs the UI again and builds
        // its own canvas and counters. Nothing a former case disabled carries over.
        FrameLoop::Instance().Reset();
        InstallUI();
        GameObject* canvas = MakeCanvas();
        int behind = 0, front = 0;
        MakeButton("Backdrop", canvas, 0, 0, 1920, 1080, &behind);
        GameObject* panel = MakePanel("Panel", canvas, 0, 0, 1920, 1080);
        auto* group = panel->AddComponent<WidgetGroup>();
        Button* button = MakeButton("Buy", panel, 100, 100, 300, 80, &front);
        c.disable(*button, *group);
        const TapResult r = UI::Tap(250, 140);
        EXPECT_FALSE(r.clicked);
        // Being hit without being clicked is what swallowing means here: the button still stops
        // the finger, unlike a faded-out one, which lets it pass.
        EXPECT_EQ(r.hit, button->gameObject());
        EXPECT_EQ(front, 0);
        EXPECT_EQ(behind, 0) << "the tap must not fall through to what is behind";
    }
}

TEST_F(PointerRoutingTest, TopmostOfOverlappingButtonsGetsTheTap) {
    // Later siblings draw over earlier ones.
    GameObject* canvas = MakeCanvas();
    // The first button covers 100 to 400 both ways and the second 200 to 500, so (250, 250) lies
    // in both and (150, 150) only in the first.
    int first = 0, second = 0;
    MakeButton("First", canvas, 100, 100, 300, 300, &first);
    MakeButton("Second", canvas, 200, 200, 300, 300, &second);
    UI::Tap(250, 250);  // both
    UI::Tap(150, 150);  // only the first
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);

    // A canvas with a higher sorting order is on top even when it came first.
    GameObject* overlay = MakeCanvas("Overlay", 10);
    int top = 0;
    MakeButton("Top", overlay, 0, 0, 600, 600, &top);
    // Created last but with sorting order 0 against the overlay's 10, so the order decides before
    // the time of creation does.
    GameObject* late = MakeCanvas("Late", 0);
    int low = 0;
    MakeButton("Low", late, 0, 0, 600, 600, &low);
    UI::Tap(250, 250);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(low, 0);
    // The second button also lies under this tap, so its unchanged count shows that the overlay
    // covers the older canvas too.
    EXPECT_EQ(second, 1);
}

TEST_F(PointerRoutingTest, TapOnChildTextReachesTheButtonAndNonTargetsLetTapsThrough) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0, behind = 0;
    MakeButton("Backdrop", canvas, 0, 0, 1920, 1080, &behind);
    Button* button = MakeButton("Start", canvas, 100, 100, 400, 100, &clicks);
    // The label fills the button and lies on top, so the finger meets it first. `hit` names that
    // topmost object, while `target` is the parent that takes the click.
    MakeText("Label", button->gameObject(), 0, 0, 400, 100, "Start game");
    const TapResult r = UI::Tap(200, 150);
    EXPECT_EQ(r.hit->name, "Label");
    EXPECT_EQ(r.target, button->gameObject());
    EXPECT_EQ(clicks, 1);

    // An image that is no raycast target is drawn but not tapped.
    GameObject* decal = MakePanel("Decal", canvas, 1000, 100, 200, 200);
    decal->AddComponent<Image>()->raycastTarget = false;
    UI::Tap(1100, 200);
    // The tap is inside the decal, which spans 1000 to 1200 by 100 to 300, so only the backdrop
    // behind it can have counted it.
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(UI::HitTest({2000, 200}), nullptr) << "off screen";
}

TEST_F(PointerRoutingTest, PointerHandlersFollowTheirOwnFinger) {
    GameObject* canvas = MakeCanvas();
    GameObject* left = MakePanel("Joystick", canvas, 0, 500, 500, 580);
    left->AddComponent<Image>();
    auto* stick = left->AddComponent<FingerPad>();
    GameObject* right = MakePanel("LookPad", canvas, 1200, 0, 720, 1080);
    right->AddComponent<Image>();
    auto* look = right->AddComponent<FingerPad>();

    // Each finger is bound by its press to the pad under it: 1 to the joystick at the lower left,
    // 2 to the look pad on the right. Later moves go by the id, not by the position.
    UI::PointerDown(1, {100, 900});
    UI::PointerDown(2, {1500, 500});
    UI::PointerMove(1, {700, 880});  // leaves the joystick's rectangle: still its finger
    UI::PointerMove(2, {1480, 530});
    Frames(1);
    // Released in the opposite order to the presses, so a mix-up between the two ids would show in
    // the recorded events.
    UI::PointerUp(2, {1480, 530});
    UI::PointerUp(1, {700, 880});
    Frames(1);
    EXPECT_EQ(stick->events, (std::vector<std::string>{"down1", "up1"}));
    EXPECT_EQ(look->events, (std::vector<std::string>{"down2", "up2"}));
    // The sum of the deltas is last position minus first: 700 - 100 = 600 and 880 - 900 = -20.
    // Pointer events keep screen pixels, with y growing downward.
    EXPECT_FLOAT_EQ(stick->dragged.x, 600);
    EXPECT_FLOAT_EQ(stick->dragged.y, -20);
    EXPECT_FLOAT_EQ(look->dragged.x, -20);
    EXPECT_FLOAT_EQ(look->dragged.y, 30);
}

TEST_F(PointerRoutingTest, ScrollViewClipsItsRowsAndADragScrollsWithoutClicking) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakePanel("Scroll View", canvas, 100, 100, 400, 300);
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollView>();
    GameObject* viewport = MakePanel("Viewport", view, 0, 0, 400, 300);
    // Starts with no height; the list and the fitter together must grow it to its ten rows of 100.
    GameObject* content = MakePanel("Content", viewport, 0, 0, 400, 0);
    content->AddComponent<VerticalLayoutGroup>();
    content->AddComponent<ContentSizeFitter>();
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->content = content->GetComponent<RectTransform>();
    // Sized up front because each button keeps a pointer to its own counter; growing the vector
    // later would leave those pointers dangling.
    std::vector<int> clicks(10, 0);
    for (int i = 0; i < 10; ++i) MakeButton("Row" + std::to_string(i), content, 0, 0, 400, 100, &clicks[i]);
    Frames(1);

    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->height(), 1000);
    // Content 1000 less the viewport's 300 leaves 700 to scroll.
    EXPECT_FLOAT_EQ(scroll->scrollRange().y, 700);
    EXPECT_EQ(scroll->clipRect(), (UiRect{100, 100, 400, 300}));
    EXPECT_EQ(UI::HitTest({300, 150})->name, "Row0");
    EXPECT_EQ(UI::HitTest({300, 550}), nullptr) << "row 4 is below the viewport: clipped for taps too";
    // The viewport starts at 100, so a tap at 350 is 250 into the content, which is row 2 (200 to
    // 300).
    EXPECT_EQ(UI::HitTest({300, 350})->name, "Row2");
    UI::Tap(300, 390);
    EXPECT_EQ(clicks[2], 1);

    // A finger dragged up by 350 px scrolls half way and clicks nothing.
    UI::PointerDown(7, {300, 380});
    // The second move ends at 30, above the view's top edge at 100, and still scrolls. In all the
    // finger travels 380 - 30 = 350, half of the range of 700.
    UI::PointerMove(7, {300, 200});
    UI::PointerMove(7, {300, 30});
    UI::PointerUp(7, {300, 30});
    Frames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // The one click is from the tap before the drag. The drag began on row 2 as well, so a press
    // that turned into a click would make it two.
    EXPECT_EQ(clicks[2] + clicks[5] + clicks[6], 1);
    // Half way: the top of the viewport shows row 3.5.
    EXPECT_EQ(UI::HitTest({300, 120})->name, "Row3");
    EXPECT_EQ(UI::HitTest({300, 160})->name, "Row4");
}

TEST_F(PointerRoutingTest, ConsolePressTapAndText) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* start = MakeButton("StartButton", canvas, 800, 500, 320, 80, &clicks);
    MakeText("StartText", start->gameObject(), 0, 0, 320, 80, "<color=#ff0000>Start</color> game");
    GameObject* hidden = MakePanel("Hidden", canvas, 0, 0, 300, 300);
    hidden->AddComponent<WidgetGroup>()->SetAlpha(0);
    MakeText("HiddenText", hidden, 0, 0, 300, 300, "secret");

    Answer a = RunCommand("press", {"StartButton"});
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.json["clicked"], true);
    // The command taps the place where the button is, so the label on top is reported as the hit,
    // by its full path, and the click still reaches the button.
    EXPECT_EQ(a.json["hit"], "/Canvas/StartButton/StartText");
    EXPECT_EQ(clicks, 1);
    a = RunCommand("press", {"/Canvas/StartButton"});
    EXPECT_EQ(a.json["clicked"], true);
    EXPECT_EQ(clicks, 2);

    a = RunCommand("press", {"NoSuchButton"});
    EXPECT_FALSE(a.ok);
    EXPECT_NE(a.error.find("NoSuchButton"), std::string::npos);
    // Two objects share a name under the same parent, so the command must refuse instead of
    // picking one.
    MakeButton("Twin", canvas, 0, 900, 10, 10, nullptr);
    MakeButton("Twin", canvas, 20, 900, 10, 10, nullptr);
    EXPECT_FALSE(RunCommand("press", {"Twin"}).ok) << "an ambiguous name is an error";

    // A faded-out button over another one: pressing it clicks nothing of its own.
    int under = 0;
    MakeButton("Under", canvas, 1400, 100, 200, 100, &under);
    GameObject* fade = MakePanel("Fade", canvas, 1400, 100, 200, 100);
    fade->AddComponent<WidgetGroup>()->SetAlpha(0);
    MakeButton("Ghost", fade, 0, 0, 200, 100, nullptr);
    a = RunCommand("press", {"Ghost"});
    // `ok` says that the command ran, not that anything was clicked. The tap passed through the
    // faded button and found the one below, so `clicked` stays false although there is a target.
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.json["clicked"], false);
    EXPECT_EQ(a.json["target"], "/Canvas/Under");

    a = RunCommand("tap", {"900", "540"});
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.json["clicked"], true);
    EXPECT_EQ(a.json["target"], "/Canvas/StartButton");
    // A point near the lower left corner with no widget under it, so the hit is null.
    a = RunCommand("tap", {"5", "1075"});
    EXPECT_EQ(a.json["clicked"], false);
    EXPECT_TRUE(a.json["hit"].is_null());
    // A coordinate that is not a number makes the command fail.
    EXPECT_FALSE(RunCommand("tap", {"x", "1"}).ok);

    a = RunCommand("text", {"StartText"});
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.json["text"], "<color=#ff0000>Start</color> game");
    // `text` gives the string as it was set, tags included, and `shown` gives what the player
    // reads once the tags are taken out.
    EXPECT_EQ(a.json["shown"], "Start game");
    EXPECT_EQ(a.json["visible"], true);
    a = RunCommand("text", {"HiddenText"});
    // The text is found and reported even though its parent group is faded out; only the flag
    // tells that the player cannot see it.
    EXPECT_EQ(a.json["visible"], false);
    MakePanel("Empty", canvas, 0, 0, 1, 1);
    a = RunCommand("text", {"Empty"});
    // The object exists but carries no text, and the error must say so, unlike that for a name
    // that is not found.
    EXPECT_FALSE(a.ok);
    EXPECT_NE(a.error.find("no Text"), std::string::npos);
}
