/*
 * Steps animators through a small in-memory graph and compares states, events, parameters and
 * poses with values worked out by hand. The fixture builds a chain of three objects with an event
 * probe and an animator on the top one, so the graph's track paths and method names resolve from
 * there. Tests set parameters or jump to a state, advance time through engine frames or by
 * stepping the animator directly, then read the result back. A parameter change shows in the state
 * after a later step, while a jump shows at once. Warnings are collected by the fixture so that
 * tests can count them.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
// Receives the clip events of the test graph.
class EventProbe : public Behaviour {
public:
    int hits = 0;
    std::vector<int> steps;
    std::vector<std::string> entered;
    // Makes the handler switch off its own object, so the animator is deactivated from inside the
    // step that is calling it.
    bool deactivateOnHit = false;
    void Hit() {
        ++hits;
        if (deactivateOnHit) gameObject()->SetActive(false);
    }
    void Step(int n) { steps.push_back(n); }
    void Entered(std::string state) { entered.push_back(std::move(state)); }
};
// The graph names its methods as strings, so events find them through this registration; the names
// here must match the "method" values in kGraph.
EMBERLINE_REGISTER(EventProbe, Behaviour) {
    t.Method("Hit", &EventProbe::Hit).Method("Step", &EventProbe::Step).Method("Entered", &EventProbe::Entered);
}

// One step moves the 0.5 s Walk clip by 0.125 and a 1 s clip by 0.0625 in normalized time; the
// frame counts below rest on these two numbers.
constexpr float kDt = 1.0f / 16.0f;  // exact in binary, so normalized times come out exact

const char* kGraph = R"({
  "parameters": [
    { "name": "Speed", "type": "float" },
    { "name": "Attack", "type": "trigger" },
    { "name": "Open", "type": "bool" },
    { "name": "Level", "type": "int", "default": 1 }
  ],
  "clips": [
    { "name": "Idle", "length": 1 },
    { "name": "Walk", "length": 0.5,
      "tracks": [ { "path": "Body/Arm", "property": "position",
                    "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 1, "value": [1, 0, 0] } ] } ],
      "events": [ { "time": 0.25, "method": "Hit" }, { "time": 0.75, "method": "Step", "argument": 2 } ] },
    { "name": "Attack", "length": 1,
      "tracks": [ { "path": "", "property": "rotation",
                    "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 1, "value": [0, 270, 0] } ] },
                  { "path": "Body", "property": "scale",
                    "keys": [ { "t": 0, "value": [1, 1, 1] }, { "t": 1, "value": [3, 3, 3] } ] } ],
      "events": [ { "time": 0.5, "method": "Hit" } ] },
    { "name": "Reach", "length": 1,
      "tracks": [ { "path": "Body/Arm", "property": "position", "keys": [ { "t": 0, "value": [0, 2, 0] } ] } ] }
  ],
  "layers": [ {
    "name": "Base", "defaultState": "Idle",
    "states": [
      { "name": "Idle", "clip": "Idle", "loop": true },
      { "name": "Walk", "clip": "Walk", "loop": true, "onEnter": [ { "method": "Entered", "argument": "Walk" } ] },
      { "name": "Attack", "clip": "Attack" },
      { "name": "Opened" },
      { "name": "Reach", "clip": "Reach", "loop": true },
      { "name": "Level2" }
    ],
    "transitions": [
      { "from": "Any", "to": "Attack", "conditions": [ { "parameter": "Attack", "mode": "If" } ] },
      { "from": "Idle", "to": "Walk", "duration": 0.25, "conditions": [ { "parameter": "Speed", "mode": "Greater", "threshold": 0.5 } ] },
      { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "Speed", "mode": "Less", "threshold": 0.5 } ] },
      { "from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
      { "from": "Idle", "to": "Opened", "conditions": [ { "parameter": "Open", "mode": "If" } ] },
      { "from": "Opened", "to": "Idle", "conditions": [ { "parameter": "Open", "mode": "IfNot" } ] },
      { "from": "Idle", "to": "Level2", "conditions": [ { "parameter": "Level", "mode": "Equals", "threshold": 2 } ] }
    ]
  } ]
})";

// Parses the graph anew on each call, so animators in one test do not share an instance. The check
// is an EXPECT because gtest's ASSERT macros need a function returning void; a failed parse is
// reported and the null pointer is still returned.
std::shared_ptr<const AnimatorController> Graph() {
    std::string error;
    auto g = AnimatorController::FromJson(Json::parse(kGraph), "probe", error);
    EXPECT_TRUE(g) << error;
    return g;
}
}  // namespace

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InstallAnimation();
        root = GameObject::Create("Zombie");
        body = GameObject::Create("Body", root->transform());
        arm = GameObject::Create("Arm", body->transform());
        probe = root->AddComponent<EventProbe>();
        anim = root->AddComponent<Animator>();
        anim->SetController(Graph());
        // Installed after the controller is set, so warnings from the setup itself are not
        // counted. The lambda writes into this fixture through its captured pointer and must
        // therefore not outlive it.
        previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // Put back before the engine is torn down: lines logged during that teardown go to the
        // earlier sink, and no later test can log into a destroyed fixture.
        Log::SetSink(previousSink);
        EngineFixture::TearDown();
    }
    int WarningsContaining(const std::string& text) const {
        int n = 0;
        // Adds one per line that contains the text, however often it occurs within that line.
        for (const std::string& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }

    // Plain pointers to objects the engine hands out; the fixture does not delete them.
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    EventProbe* probe = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> warnings;
    Log::Sink previousSink;
};

TEST_F(AnimatorTest, LoopingEventsFireOncePerLoopAndOneShotEventsOnce) {
    anim->SetFloat("Speed", 1);  // keeps it walking
    anim->Play("Walk");
    Frames(32, kDt);  // 2 s of a 0.5 s loop: normalized 0 … 4
    EXPECT_EQ(probe->hits, 4);
    EXPECT_EQ(probe->steps, (std::vector<int>{2, 2, 2, 2})) << "the event argument reaches a method that takes one";
    EXPECT_EQ(probe->entered, (std::vector<std::string>{"Walk"})) << "state-enter calls run once per entry";
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(), 4.0f);

    // One long step over three loops still calls once per loop, in order.
    probe->hits = 0;
    probe->steps.clear();
    // Runs normalized time from 4 to 7 in a single step, crossing 4.25, 5.25 and 6.25 for Hit and
    // 4.75, 5.75 and 6.75 for Step.
    anim->Advance(1.5f);
    EXPECT_EQ(probe->hits, 3);
    EXPECT_EQ(probe->steps.size(), 3u);

    // The attack clip does not loop: its event fires once although time runs on.
    anim->speed = 0.5f;
    // With Speed still at 1, Idle would go on to Walk once the attack ends, and Walk's own Hit
    // could be counted as a second attack event.
    anim->SetFloat("Speed", 0);  // back to idle afterwards, not walking
    probe->hits = 0;
    anim->Play("Attack");
    // At half speed 40 steps cover 40 / 16 * 0.5 = 1.25 s, enough to pass both the event at 0.5
    // and the end of the 1 s clip.
    for (int i = 0; i < 40; ++i) anim->Advance(kDt);
    EXPECT_EQ(probe->hits, 1);
}

TEST_F(AnimatorTest, TransitionsFollowTriggersBoolsNumbersAndExitTimes) {
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(anim->IsName("Idle"));

    // A trigger is consumed by the transition that uses it.
    anim->SetTrigger("Attack");
    // The frame that takes the transition leaves Attack at time 0. That is why 15 further frames
    // reach 15/16 and the sixteenth reaches the exit time.
    Frames(1, kDt);
    EXPECT_EQ(anim->GetCurrentStateName(), "Attack");
    EXPECT_FALSE(anim->GetBool("Attack"));

    // Exit time 1 of a 1 s clip: still attacking after 15/16 s, idle at 1 s.
    Frames(15, kDt);
    EXPECT_EQ(anim->GetCurrentStateName(), "Attack");
    Frames(1, kDt);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");

    // An Any-state transition does not restart its own target; the trigger waits.
    anim->SetTrigger("Attack");
    Frames(1, kDt);
    anim->SetTrigger("Attack");
    Frames(4, kDt);
    EXPECT_EQ(anim->GetCurrentStateName(), "Attack");
    EXPECT_TRUE(anim->GetBool("Attack")) << "nothing used the second trigger yet";
    // Left set, the trigger would fire as soon as Idle is reached and send the state straight back
    // to Attack.
    anim->ResetTrigger("Attack");
    // Together with the 4 frames before, this makes 20/16 s, well past the exit time of 1.
    Frames(16, kDt);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");

    // A float over its threshold cross-fades for 0.25 s: the source stays current meanwhile.
    anim->SetFloat("Speed", 1.1f);
    Frames(1, kDt);
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    EXPECT_EQ(anim->GetNextStateName(), "Walk");
    // The first frame began the fade; these 4 add 4/16 = 0.25 s, exactly its duration, so Walk
    // becomes current on the last one.
    Frames(4, kDt);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(anim->GetCurrentStateName(), "Walk");
    anim->SetFloat("Speed", 0);
    Frames(1, kDt);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");

    // Bools hold until cleared; ints compare for equality.
    anim->SetBool("Open", true);
    Frames(2, kDt);
    EXPECT_EQ(anim->GetCurrentStateName(), "Opened");
    anim->SetBool("Open", false);
    anim->SetInteger("Level", 2);
    // A step takes one transition at most here: although Level already equals 2, this frame goes
    // from Opened to Idle and the next from Idle to Level2.
    Frames(1, kDt);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    Frames(1, kDt);
    EXPECT_EQ(anim->GetCurrentStateName(), "Level2");
    EXPECT_EQ(anim->GetInteger("Level"), 2);
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndUnknownNamesAreLoggedOnce) {
    anim->SetFloat("Speed", 1.1f);
    Frames(1, kDt);
    ASSERT_TRUE(anim->IsInTransition());
    // The third argument is the normalized start time, here placed right on Attack's event.
    anim->Play("Attack", 0, 0.5f);
    EXPECT_EQ(anim->GetCurrentStateName(), "Attack");
    EXPECT_FALSE(anim->IsInTransition()) << "Play ends a running transition";
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(), 0.5f);
    Frames(1, kDt);
    EXPECT_EQ(probe->hits, 1) << "an event exactly at the start time fires on the first step";

    // Three rounds of the same mistakes, so that a count of 1 below shows repeats are suppressed.
    for (int i = 0; i < 3; ++i) {
        anim->Play("NoSuchState");
        anim->SetFloat("NoSuchParameter", 1);
        anim->SetBool("Speed", true);  // wrong type
    }
    EXPECT_EQ(anim->GetCurrentStateName(), "Attack");
    EXPECT_EQ(anim->GetFloat("Speed"), 1.1f) << "a wrong-type call changes nothing";
    EXPECT_EQ(WarningsContaining("NoSuchState"), 1);
    EXPECT_EQ(WarningsContaining("NoSuchParameter"), 1);
    EXPECT_EQ(WarningsContaining("SetBool"), 1);

    // Ids start at 0 and -1 means unknown, so the id is checked before it goes to the overload of
    // SetFloat that takes one.
    const int speed = anim->ParameterId("Speed");
    ASSERT_GE(speed, 0);
    anim->SetFloat(speed, 0.25f);
    EXPECT_EQ(anim->GetFloat("Speed"), 0.25f);
    EXPECT_EQ(anim->ParameterId("Nope"), -1);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsStillAndStartsOverWhenEnabledAgain) {
    anim->SetFloat("Speed", 1);
    anim->Play("Walk");
    // Brings Walk to 3 * 0.125 = 0.375, just past the event at 0.25, which accounts for the single
    // hit expected below.
    Frames(3, kDt);
    const float t = anim->GetNormalizedTime();
    const Vec3 pose = arm->transform()->localPosition();
    anim->SetEnabled(false);
    // If the animator still ran, these frames would add 1.25 to the normalized time and at least
    // one more Hit. Exact comparison is fine because the values must be untouched.
    Frames(10, kDt);
    EXPECT_EQ(anim->GetNormalizedTime(), t);
    EXPECT_EQ(arm->transform()->localPosition(), pose);
    EXPECT_EQ(probe->hits, 1);

    anim->SetEnabled(true);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle") << "re-enabling starts at the default state";
    EXPECT_EQ(anim->GetFloat("Speed"), 0.0f) << "… with the default parameter values";

    // Keeping the state resumes where it was instead, also across deactivating the object.
    anim->keepStateOnDisable = true;
    anim->SetFloat("Speed", 1);
    anim->Play("Walk", 0, 0.5f);
    root->SetActive(false);
    Frames(5, kDt);
    // The state is read without running a frame, so reactivating alone must bring back Walk at
    // 0.5.
    root->SetActive(true);
    EXPECT_EQ(anim->GetCurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, TransformTracksMoveChildrenAndBlendDuringACrossFade) {
    anim->SetFloat("Speed", 1);
    anim->Play("Walk");
    Frames(2, kDt);  // normalized 0.25
    EXPECT_NEAR(arm->transform()->localPosition().x, 0.25f, 1e-5f);
    Frames(8, kDt);  // 1.25: a loop samples its fraction
    EXPECT_NEAR(arm->transform()->localPosition().x, 0.25f, 1e-5f);

    anim->Play("Attack");
    // Euler components are interpolated one by one. A blend of the two rotations would take the
    // short way from 0 to 270 and end at 315 instead of 135.
    Frames(8, kDt);  // half of the 1 s clip: Euler keys swing past 180° (0 → 270 gives 135)
    EXPECT_NEAR(root->transform()->localEulerAngles().y, 135.0f, 0.01f);
    EXPECT_NEAR(body->transform()->localScale().x, 2.0f, 1e-5f);

    // Half-way through a cross-fade the pose is half-way between the two states.
    anim->Play("Walk", 0, 0.25f);
    // The fade length is in seconds. After 4 steps, 0.25 of 0.5 s has passed, giving weight 0.5,
    // while Walk moves on from 0.25 to 0.75. The arm's x is then 0.75 * 0.5 + 0 * 0.5 and its y 0
    // * 0.5 + 2 * 0.5.
    anim->CrossFade("Reach", 0.5f);
    for (int i = 0; i < 4; ++i) anim->Advance(kDt);  // Walk at 0.75, fade weight 0.5
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_NEAR(arm->transform()->localPosition().x, 0.75f * 0.5f, 1e-5f);
    EXPECT_NEAR(arm->transform()->localPosition().y, 2.0f * 0.5f, 1e-5f);
    for (int i = 0; i < 4; ++i) anim->Advance(kDt);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(anim->GetCurrentStateName(), "Reach");
    EXPECT_NEAR(arm->transform()->localPosition().y, 2.0f, 1e-5f);
}

// An animator that moves its bones only when seen: while the camera looks
// away the bones hold still but the clip's events keep coming; seen again,
// they move on the next step; with no visibility pass at all they always move.
TEST_F(AnimatorTest, AnAnimatorCulledWhenUnseenHoldsItsBonesButKeepsItsEvents) {
    GameObject* zombie = GameObject::Create("Seen");
    GameObject* torso = GameObject::Create("Body", zombie->transform());
    GameObject* limb = GameObject::Create("Arm", torso->transform());
    // The renderer sits on the child, not beside the animator, so visibility has to be gathered
    // from the objects below it.
    torso->AddComponent<MeshRenderer>();
    auto* events = zombie->AddComponent<EventProbe>();
    auto* culled = zombie->AddComponent<Animator>();
    culled->cullingMode = Animator::kCullUpdateTransforms;
    culled->SetController(Graph());
    culled->SetFloat("Speed", 1);
    culled->Play("Walk");
    auto armX = [&] { return limb->transform()->localPosition().x; };

    Frames(2, kDt);
    EXPECT_NEAR(armX(), 0.25f, 1e-5f) << "no render system: nothing is culled";

    // Installed midway on purpose: the frames before it cover the case in which no visibility
    // result exists.
    InstallRender(false);
    GameObject* eye = GameObject::Create("MainCamera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    // The object stands at the origin. From z = -10 a yaw of 0 faces it and a yaw of 180 puts it
    // behind the camera.
    eye->transform()->SetPosition({0, 0, -10});
    eye->transform()->SetEulerAngles({0, 180, 0});  // looking away
    Frames(2, kDt);                                 // the first pass marks it unseen
    // Sampled after two frames, because the bones still move until a render pass has found the
    // object out of view.
    const float held = armX();
    const int hitsBefore = events->hits;
    for (int i = 0; i < 3; ++i) {
        Frames(1, kDt);
        EXPECT_FLOAT_EQ(armX(), held) << "unseen: the bones hold still";
    }
    // With the 3 frames above this makes 8 * 0.125 = 1, one full loop, so exactly one Hit is due
    // whatever the phase at the start.
    Frames(5, kDt);  // a whole loop of the walk in all
    EXPECT_FLOAT_EQ(armX(), held);
    EXPECT_EQ(events->hits, hitsBefore + 1) << "events still fire";
    EXPECT_FALSE(torso->GetComponent<MeshRenderer>()->isVisible());

    eye->transform()->SetEulerAngles({0, 0, 0});  // looking at it
    // Visibility comes from the render pass, so the bones follow a frame later than the camera
    // turn; three frames leave room for that.
    Frames(3, kDt);
    EXPECT_TRUE(torso->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_NE(armX(), held) << "seen again: the bones move";
    const float moving = armX();
    Frames(1, kDt);
    EXPECT_NE(armX(), moving);
}

TEST_F(AnimatorTest, EventsToMissingMethodsAreLoggedOnceAndAnEventMayDisableItsObject) {
    // Has no component with a Hit method. In 40 frames the clip loops 5 times, so five failed
    // calls must produce one log line.
    auto* other = GameObject::Create("Bare");
    auto* bare = other->AddComponent<Animator>();
    bare->SetController(Graph());
    bare->SetFloat("Speed", 1);
    bare->Play("Walk");
    Frames(40, kDt);
    EXPECT_EQ(WarningsContaining("animation event Hit"), 1);

    probe->deactivateOnHit = true;
    anim->SetFloat("Speed", 1);
    anim->Play("Walk");
    // Would bring five hits if the animator went on after its object was switched off.
    Frames(40, kDt);
    EXPECT_EQ(probe->hits, 1) << "the step stops once the handler switched the object off";
    EXPECT_FALSE(root->activeInHierarchy());
    // The animator left running is the one on Bare; the fixture's went inactive with its object.
    EXPECT_EQ(AnimationSystem::ActiveCount(), 1u);
}

TEST_F(AnimatorTest, RegistryExposesParametersAndStateToScenesAndTheConsole) {
    const TypeInfo* type = anim->typeInfo();
    ASSERT_NE(type, nullptr);
    Json result;
    std::string error;
    const MethodInfo* setBool = type->FindMethod("SetBool");
    ASSERT_NE(setBool, nullptr);
    // Arguments travel as a JSON array and failures come back in the error string, the route a
    // caller without the C++ type has to use.
    ASSERT_TRUE(setBool->invoke(*anim, Json::array({"Open", true}), PathRefCodec::Instance(), result, error)) << error;
    // The bool alone does not change the state; a step must evaluate the transition from Idle to
    // Opened.
    Frames(1, kDt);
    EXPECT_EQ(type->FindField("currentState")->get(*anim, PathRefCodec::Instance()), "Opened");
    // Just the state name is passed; the call succeeds with the layer and start time left out, and
    // takes effect without a frame.
    ASSERT_TRUE(
        type->FindMethod("Play")->invoke(*anim, Json::array({"Walk"}), PathRefCodec::Instance(), result, error));
    EXPECT_EQ(anim->GetCurrentStateName(), "Walk");
}

TEST_F(AnimatorTest, NumberTracksDriveARegisteredComponentField) {
    // Animators can fade anything with a number field; Animator.speed stands in for a widget's alpha here.
    std::string error;
    // No defaultState is given, so the graph relies on its single state being the one that runs.
    auto g = AnimatorController::FromJson(Json::parse(R"({
      "clips": [ { "name": "Fade", "length": 1, "tracks": [ { "path": "Body", "property": "field",
                   "component": "Animator", "field": "speed",
                   "keys": [ { "t": 0, "value": 0 }, { "t": 1, "value": 4 } ] } ] } ],
      "layers": [ { "states": [ { "name": "Fade", "clip": "Fade" } ] } ] })"),
                                          "fade", error);
    ASSERT_TRUE(g) << error;
    auto* target = body->AddComponent<Animator>();
    auto* fader = root->AddComponent<Animator>();
    fader->SetController(g);
    // A quarter of the 1 s clip: from 0 to 4 the track yields 4 * 0.25 = 1.
    Frames(4, kDt);
    EXPECT_FLOAT_EQ(target->speed, 1.0f);
}
