/*
 * A behaviour writes a line to a shared log from each of its hooks, and the tests compare that log
 * with the order in which FrameLoop must call them. Frames are stepped by hand with chosen
 * lengths, which decides how many fixed steps fall into each. Because the log is global, it is
 * cleared before each test and between the stages of a test.
 */
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
std::vector<std::string> gLog;

class Recorder : public Behaviour {
public:
    std::string id = "r";
    void Awake() override { gLog.push_back(id + ":Awake"); }
    void OnEnable() override { gLog.push_back(id + ":OnEnable"); }
    void Start() override { gLog.push_back(id + ":Start"); }
    void FixedUpdate() override { gLog.push_back(id + ":FixedUpdate"); }
    void Update() override {
        gLog.push_back(id + ":Update");
        // Started in the first frame only, so the log of the second frame shows a routine resuming
        // and none starting.
        if (Time::frameCount() == 1) {
            StartCoroutine(NextFrameStep());
            StartCoroutine(EndStep());
        }
    }
    void LateUpdate() override { gLog.push_back(id + ":LateUpdate"); }
    void OnDisable() override { gLog.push_back(id + ":OnDisable"); }
    void OnDestroy() override { gLog.push_back(id + ":OnDestroy"); }
    void OnApplicationFocus(bool focus) override { gLog.push_back(id + (focus ? ":Focus1" : ":Focus0")); }
    Routine NextFrameStep() {
        // Everything up to the await runs inside StartCoroutine. The line below waits for the
        // following frame, where it lands between Update and LateUpdate.
        co_await NextFrame{};
        gLog.push_back(id + ":RoutineNextFrame");
    }
    Routine EndStep() {
        co_await EndOfFrame{};
        gLog.push_back(id + ":RoutineEndOfFrame");
    }
};

// Overrides nothing, so its hook mask has to be empty.
class NoUpdate : public Behaviour {};
}  // namespace

class FrameOrderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gLog.clear();
    }
};

TEST_F(FrameOrderTest, HooksRunInTheFrameOrder) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));  // at once, when added at run time
    gLog.clear();
    (void)r;
    // Only queued here; the hook runs inside the next Step, ahead of Start.
    FrameLoop::Instance().QueueFocusChange(false);
    FrameLoop::Instance().Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:Focus0", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate",
                                              "r:RoutineEndOfFrame"}));
    gLog.clear();
    FrameLoop::Instance().Step(0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:FixedUpdate", "r:Update", "r:RoutineNextFrame", "r:LateUpdate"}));
    gLog.clear();
    Destroy(go);
    EXPECT_TRUE(gLog.empty()) << "destroy waits for the end of the frame";
    // With no time passing there is no fixed step, but the doomed object still gets its Update and
    // LateUpdate before OnDisable and OnDestroy.
    FrameLoop::Instance().Step(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(FrameOrderTest, FixedStepsFollowGameTimeAndAreCapped) {
    GameObject::Create("A")->AddComponent<Recorder>();
    auto count = [] { return std::count(gLog.begin(), gLog.end(), std::string("r:FixedUpdate")); };
    struct Case {
        float dt;
        float scale;
        long expected;
    };
    // The cases share one running remainder, so their order matters. With steps of 0.02, the first
    // 0.01 is too short, the second completes a step, and 0.05 gives two with 0.01 left over. A
    // frame of 0.3 would need 15 steps but is capped at 5, and the excess is dropped, since the
    // next case expects none. Scale 0 stops game time, and scale 2 turns 0.02 into two steps.
    for (Case c : {Case{0.01f, 1, 0}, Case{0.01f, 1, 1}, Case{0.05f, 1, 2}, Case{0.3f, 1, 5}, Case{0.1f, 0, 0},
                   Case{0.02f, 2, 2}}) {
        gLog.clear();
        Time::SetTimeScale(c.scale);
        FrameLoop::Instance().Step(c.dt);
        EXPECT_EQ(count(), c.expected) << "dt " << c.dt << " scale " << c.scale;
    }
}

TEST_F(FrameOrderTest, InactiveObjectsWakeWhenFirstActivatedAndDisabledBehavioursSkipUpdate) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    parent->SetActive(false);
    // The child is active itself but sits under an inactive parent, so Awake is held back, and the
    // id is in place by the time it logs.
    child->AddComponent<Recorder>()->id = "c";
    EXPECT_TRUE(gLog.empty());
    Frames(1);
    EXPECT_TRUE(gLog.empty());
    // Waking happens inside the call, without a frame.
    parent->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    gLog.clear();
    child->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:OnDisable"}));
    gLog.clear();
    // Neither Start nor Update may appear, although the object itself is still active.
    Frames(1, 0.0f);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(FrameOrderTest, HookMaskKnowsWhatATypeOverrides) {
    EXPECT_EQ(HookMaskOf<NoUpdate>(), 0u);
    // The recorder also overrides Awake, Start and others, yet the mask holds just the three
    // update hooks.
    EXPECT_EQ(HookMaskOf<Recorder>(), kHookFixedUpdate | kHookUpdate | kHookLateUpdate);
}
