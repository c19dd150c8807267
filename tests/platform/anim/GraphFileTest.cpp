/*
 * Checks how animation graphs are loaded: malformed JSON graphs must be refused with a message
 * that says where and why, and graphs named by an animator must be found and behave as the UI and
 * door code expects. The first half calls the loader directly and reads its error text. The rest
 * gives an animator a graph name, sets its Open parameter where it has one, and runs frames until
 * the expected state or pose appears. The graph is bound from the name on first use, so parameters
 * can be used before any frame has run.
 */
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

class GraphFileTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InstallAnimation();
    }
    // Stores the graph's name instead of handing over a parsed graph. The name is assigned after
    // the component has been added, so binding has to happen later, on a frame or at a parameter
    // call.
    static Animator* Animated(const char* name, const char* graph) {
        auto* a = GameObject::Create(name)->AddComponent<Animator>();
        a->controller = graph;
        return a;
    }
};

// Each input is valid JSON, so parsing succeeds and the refusal comes from the graph checks. Cases
// about clips or parameters still carry a minimal layer with one state, so that the missing-layer
// message does not take the place of the one expected.
TEST_F(GraphFileTest, MalformedGraphsAreRefusedWithWhereAndWhy) {
    struct Case {
        const char* json;
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {R"([1, 2])", "must be a JSON object"},
        {R"({"layers": []})", "at least one layer"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Nope"}]}]})",
         "layers[0].states[0].clip: unknown clip 'Nope'"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})",
         "layers[0].transitions[0].to: unknown state 'B'"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]}]})",
         "needs conditions or an exit time"},
        {R"({"parameters": [{"name": "Open", "type": "bool"}],
             "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A",
               "conditions": [{"parameter": "Open", "mode": "Greater", "threshold": 1}]}]}]})",
         "bools and triggers are tested with If or IfNot"},
        {R"({"parameters": [{"name": "Speed", "type": "float"}],
             "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A",
               "conditions": [{"parameter": "Sped", "mode": "Greater", "threshold": 1}]}]}]})",
         "unknown parameter 'Sped'"},
        {R"({"parameters": [{"name": "Speed", "type": "double"}], "layers": [{"states": [{"name": "A"}]}]})",
         "not float, int, bool or trigger"},
        {R"({"clips": [{"name": "C", "length": 0}], "layers": [{"states": [{"name": "A"}]}]})", "at least 0.001 s"},
        {R"({"clips": [{"name": "C", "events": [{"time": 1.5, "method": "Hit"}]}], "layers": [{"states": [{"name": "A"}]}]})",
         "clips[0].events[0].time: normalized times run from 0 to 1"},
        {R"({"clips": [{"name": "C", "tracks": [{"property": "position", "keys": [{"t": 0, "value": [1, 2]}]}]}],
             "layers": [{"states": [{"name": "A"}]}]})",
         "clips[0].tracks[0].keys[0].value: expected [x, y, z]"},
        {R"({"layers": [{"states": [{"name": "A", "speed": "fast"}]}]})",
         "layers[0].states[0].speed: expected a number"},
        {R"({"layers": [{"states": [{"name": "Any"}]}]})", "reserved"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::FromJson(Json::parse(c.json), "bad", error), nullptr) << c.json;
        // Looks for a fragment, so the wording around it may change, but the path to the faulty
        // element, such as layers[0].states[0].clip, must stay where a case spells it out.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST_F(GraphFileTest, MissingOrUnsafeGraphNamesLeaveTheAnimatorStill) {
    // An absent name, a path that climbs out of the graph folder and an absolute path get the same
    // answer: no graph and a non-empty error.
    for (const char* name : {"no_such_graph", "../scenes/GameScene", "/etc/passwd"}) {
        std::string error;
        EXPECT_EQ(AnimatorController::Load(name, &error), nullptr) << name;
        EXPECT_FALSE(error.empty());
    }
    Animator* a = Animated("Lost", "no_such_graph");
    Frames(3);
    EXPECT_EQ(a->graph(), nullptr);
    EXPECT_EQ(a->GetCurrentStateName(), "");
    a->SetBool("Open", true);  // harmless
    // A failed lookup is not final: a new name makes the animator try again on the next frame.
    a->controller = "door";    // a scene or the console can point it at a real graph later
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(), "Closed");
}

TEST_F(GraphFileTest, WindowOpensAndClosesOnItsBool) {
    Animator* w = Animated("MessageWindow", "window");
    // Asking for an id is enough to load the graph; without that the answer would be -1, and the
    // panel would keep a useless id.
    const int open = w->ParameterId("Open");  // before the graph is bound, as an Awake would
    EXPECT_EQ(open, 0);
    Frames(1);
    // Asserted, since the state checks after it mean nothing without a graph.
    ASSERT_NE(w->graph(), nullptr);
    EXPECT_EQ(w->GetCurrentStateName(), "Closed");
    w->SetBool(open, true);
    Frames(1);
    EXPECT_EQ(w->GetCurrentStateName(), "Opening");
    Frames(30);
    EXPECT_EQ(w->GetCurrentStateName(), "Open");
    EXPECT_NEAR(w->transform()->localScale().x, 1.0f, 1e-5f);

    // The panel code waits until it sees Closing outside a transition, then hides the object.
    w->SetBool("Open", false);
    int framesToClosing = 0;
    // Both conditions are needed to know the fade into Closing has finished. The limit of 60
    // frames turns a graph that never gets there into a failed check instead of an endless loop.
    while (!(w->IsName("Closing") && !w->IsInTransition()) && framesToClosing < 60) {
        Frames(1);
        ++framesToClosing;
    }
    EXPECT_LT(framesToClosing, 60);
    EXPECT_LT(w->transform()->localScale().x, 1.0f) << "it shrinks while it closes";
    Frames(30);
    EXPECT_EQ(w->GetCurrentStateName(), "Closed");
}

TEST_F(GraphFileTest, DoorSwingsOpenAndShutAndThePulseLoops) {
    GameObject* pivot = GameObject::Create("DoorPivot");
    // The parent is turned so that local and world rotation differ. A track applied in world space
    // would leave the wing at a local yaw of -90 - 90 = -180, not the -90 expected below.
    pivot->transform()->SetLocalEulerAngles({0, 90, 0});
    auto* door = GameObject::Create("Wing", pivot->transform())->AddComponent<Animator>();
    door->controller = "door";
    // Set before the first frame and not repeated, so the door reaches Open only if this early
    // value is kept.
    door->SetBool("Open", true);
    Frames(120);
    EXPECT_EQ(door->GetCurrentStateName(), "Open");
    // Comparing by the angle between rotations avoids Euler ambiguity: -90 and 270 count as equal.
    EXPECT_NEAR(Quat::Angle(door->transform()->localRotation(), Quat::Euler(0, -90, 0)), 0.0f, 0.1f);
    door->SetBool("Open", false);
    Frames(120);
    EXPECT_EQ(door->GetCurrentStateName(), "Closed");
    EXPECT_NEAR(Quat::Angle(door->transform()->localRotation(), Quat::Identity()), 0.0f, 0.1f);

    Animator* pulse = Animated("Badge", "ui_pulse");
    float biggest = 0;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        // The peak is tracked frame by frame because the scale after the last frame may fall
        // anywhere in the pulse.
        biggest = std::max(biggest, pulse->transform()->localScale().x);
    }
    EXPECT_EQ(pulse->GetCurrentStateName(), "Pulse");
    // Normalized time keeps counting across loops, so a value above 2 means two complete passes.
    EXPECT_GT(pulse->GetNormalizedTime(), 2.0f) << "it keeps looping";
    EXPECT_GT(biggest, 1.05f);
}

TEST_F(GraphFileTest, AWindowOnRealTimeStillOpensWhileTheGameIsPaused) {
    Animator* paused = Animated("PauseMenu", "window");
    Animator* frozen = Animated("Frozen", "window");
    paused->unscaledTime = true;
    // Lets both animators bind and settle in their first state before time stops.
    Frames(1);
    Time::SetTimeScale(0);
    paused->SetBool("Open", true);
    frozen->SetBool("Open", true);
    Frames(30);
    // The time scale is global, so it is restored before the results are checked.
    Time::SetTimeScale(1);
    EXPECT_EQ(paused->GetCurrentStateName(), "Open");
    // A step of zero length still evaluates transitions, which gets the window out of Closed, but
    // the Opening clip never advances far enough to leave.
    EXPECT_EQ(frozen->GetCurrentStateName(), "Opening") << "game time stood still";
}
