/*
 * Drives coroutines and named timers with simulated frames and checks when they resume, fire and
 * end. Sequencer records progress in marks, and Tracker counts how often a coroutine frame's
 * locals are freed, so the tests can see both order and cleanup. Frame counts times frame length
 * give the game time, which the time scale multiplies.
 */
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Timers.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
// The destructor runs when the coroutine returns and also when its suspended frame is destroyed,
// so the count covers both endings.
struct Tracker {
    int* destroyed;
    ~Tracker() { ++*destroyed; }
};

class Sequencer : public Behaviour {
public:
    std::vector<float> marks;
    bool flag = false;
    int destroyedLocals = 0;
    // A wait starts when the one before it has ended, so each can overshoot by up to a frame and
    // the errors add up. The test tolerances grow for that reason.
    Routine Timed() {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForSeconds{1.0f};
            marks.push_back(Time::time());
        }
    }
    Routine Inner() {
        Tracker t{&destroyedLocals};
        co_await WaitForSeconds{0.5f};
        marks.push_back(-1);
    }
    Routine Outer() {
        Tracker t{&destroyedLocals};
        co_await Inner();
        co_await Until{[this] { return flag; }};
        marks.push_back(-2);
        // Long enough to keep the routine suspended here until the test stops it.
        co_await WaitForSeconds{100};
    }
};
}  // namespace

class RoutineTest : public EngineFixture {};

TEST_F(RoutineTest, WaitForSecondsFollowsGameTimeAndTimeScale) {
    auto* s = GameObject::Create("S")->AddComponent<Sequencer>();
    s->StartCoroutine(s->Timed());
    Frames(30, 0.05f);  // 1.5 s
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_NEAR(s->marks[0], 1.0f, 0.051f);
    Time::SetTimeScale(0.0f);
    Frames(100, 0.05f);  // paused: no progress at all
    EXPECT_EQ(s->marks.size(), 1u);
    Time::SetTimeScale(2.0f);
    // 10 frames of 0.05 s at double speed add 1 s to the 1.5 s already passed. The total of 2.5 s
    // lies past the second mark and before the third.
    Frames(10, 0.05f);  // 1 s of game time
    ASSERT_EQ(s->marks.size(), 2u);
    EXPECT_NEAR(s->marks[1], 2.0f, 0.11f);
}

TEST_F(RoutineTest, NestedRoutinesAndPredicatesResumeInOrder) {
    auto* s = GameObject::Create("S")->AddComponent<Sequencer>();
    RoutineHandle h = s->StartCoroutine(s->Outer());
    EXPECT_TRUE(h.IsRunning());
    // 0.8 s is past the inner wait of 0.5 s, so Outer now waits on the flag.
    Frames(40, 0.02f);
    EXPECT_EQ(s->marks, std::vector<float>{-1});
    EXPECT_EQ(s->destroyedLocals, 1) << "the inner routine's frame is gone once it returned";
    s->flag = true;
    Frames(2, 0.02f);
    EXPECT_EQ(s->marks, (std::vector<float>{-1, -2}));
    EXPECT_TRUE(h.IsRunning());
    s->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(s->destroyedLocals, 2) << "stopping frees the routine's locals";
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* how;
    };
    for (const char* how : {"deactivate", "destroy"}) {
        GameObject* go = GameObject::Create("S");
        auto* s = go->AddComponent<Sequencer>();
        RoutineHandle h = s->StartCoroutine(s->Outer());
        // After one frame Outer is suspended inside Inner, so the count of zero below covers
        // nested routines as well.
        Frames(1);
        ASSERT_TRUE(h.IsRunning()) << how;
        if (std::string(how) == "deactivate") {
            go->SetActive(false);
        } else {
            Destroy(go);
            // Destruction takes effect at the end of a frame, whereas deactivating stops the
            // routines at once.
            Frames(1);
        }
        EXPECT_FALSE(h.IsRunning()) << how;
        EXPECT_EQ(Routines::Instance().Count(), 0u) << how;
    }
}

TEST_F(RoutineTest, TimersFireRepeatAndReportRemainingTime) {
    GameObject* owner = GameObject::Create("T");
    int once = 0, repeat = 0;
    Timers& timers = Timers::Instance();
    timers.Start(owner, "once", 1.0f, [&] { ++once; });
    timers.Start(
        owner, "repeat", 0.5f, [&] { ++repeat; }, true);
    EXPECT_FLOAT_EQ(timers.Remaining(owner, "once"), 1.0f);
    // A negative result means there is no such timer, which keeps it apart from a timer with no
    // time left.
    EXPECT_LT(timers.Remaining(owner, "missing"), 0.0f);
    // By 1.1 s the single timer has fired at 1.0, and the repeating one at 0.5 and 1.0 with its
    // next turn at 1.5.
    Frames(55, 0.02f);  // 1.1 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeat, 2);
    EXPECT_FALSE(timers.IsActive(owner, "once"));
    EXPECT_TRUE(timers.IsActive(owner, "repeat"));
    timers.Clear(owner, "repeat");
    EXPECT_FALSE(timers.IsActive(owner, "repeat"));
    // Shares the counter with the first timer, so a timer that outlived its owner would raise it
    // to 2 during the 2 s below.
    timers.Start(owner, "again", 1.0f, [&] { ++once; });
    Destroy(owner);
    Frames(100, 0.02f);
    EXPECT_EQ(once, 1) << "a destroyed owner's timers are dropped";
}
