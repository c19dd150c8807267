/*
 * Runs the static ad functions of Sdk first as on a desktop, where they answer by themselves, and
 * then against a scripted Java side whose raw answers must become channels, sizes and typed
 * values. A test installs a ScriptedBridge through UseScripted, calls Sdk, and compares the result
 * with the method names and log lines that the fixture collected. The bridge writes into the
 * fixture through pointers, so it has to be uninstalled before the fixture goes. The last test
 * needs no bridge: it feeds a NativeCallback from a second thread and steps a frame to let the
 * answers through.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/services/AdBridge.h"
#include "platform/services/MainThreadQueue.h"
#include "services/NativeCallback.h"
#include "services/OrloSdk.h"
#include "support/EngineFixture.h"

using namespace platform;
using game::Orlo::AdState;
using game::Orlo::Channel;
using game::Orlo::NativeCallback;
using game::Orlo::RemoteDataKey;
using game::Orlo::Sdk;

namespace {

// A Java side that answers from a script and records the calls it got.
class ScriptedBridge final : public AdBridge {
public:
    // Json rather than int, so that a test can also answer null.
    Json channel = 0;
    Json text = nullptr;  // what getScreenSize / getRemoteData / getServiceEmail answer
    // Must be set before the first call, because CallStatic writes through it unchecked; lastProxy
    // may stay null.
    std::vector<std::string>* calls = nullptr;
    ResultCallback* lastProxy = nullptr;
    bool OnAndroid() const override { return true; }
    Json CallStatic(const std::string& cls, const std::string& method, const Json&, ResultCallback proxy) override {
        EXPECT_EQ(cls, "com.orlo.mini_game.JSBridge");
        calls->push_back(method);
        // An empty proxy is not stored, so a later call without a callback does not wipe the one
        // kept here.
        if (proxy && lastProxy) *lastProxy = proxy;
        if (method == "getChannel") return channel;
        return text;
    }
};

class OrloSdkTest : public EngineFixture {
protected:
    std::vector<std::string> logLines;
    std::vector<std::string> calls;
    AdBridge::ResultCallback proxy;
    Log::Sink previous;

    void SetUp() override {
        // The base set-up resets the frame loop, so the services are installed after it.
        EngineFixture::SetUp();
        InstallServices();
        previous = Log::SetSink([this](LogLevel, std::string_view m) { logLines.emplace_back(m); });
    }
    void TearDown() override {
        // The sink captures this fixture and must be replaced before the fixture is destroyed.
        Log::SetSink(previous);
        AdBridge::SetCurrent(nullptr);
        Screen::Reset();
        EngineFixture::TearDown();
    }
    // AdBridge takes ownership; the returned pointer is good only while this bridge stays
    // installed. The recorded calls are not cleared here, so they add up over several bridges.
    ScriptedBridge* UseScripted(Json channel, Json text = nullptr) {
        auto b = std::make_unique<ScriptedBridge>();
        b->channel = channel;
        b->text = text;
        b->calls = &calls;
        b->lastProxy = &proxy;
        ScriptedBridge* raw = b.get();
        AdBridge::SetCurrent(std::move(b));
        return raw;
    }
};

}  // namespace

TEST_F(OrloSdkTest, DesktopAnswersLocallyWithTheLogLines) {
    struct Case {
        const char* name;
        void (*show)(Sdk::Callback);
        int answer;       // -1: no callback expected
        const char* log;  // "" when nothing is logged
    };
    const Case cases[] = {
        {"video", [](Sdk::Callback c) { Sdk::showVideo(c); }, 1, ""},
        {"inter", [](Sdk::Callback c) { Sdk::showInter(c); }, 0, "ORLO_GAME 展示插屏"},
        {"banner", [](Sdk::Callback c) { Sdk::showBanner(c); }, 0, "ORLO_GAME 展示Banner"},
        {"interVideo", [](Sdk::Callback c) { Sdk::showInterVideo(c); }, 0, ""},
        {"inner", [](Sdk::Callback c) { Sdk::showInner(1, 2, 3, 4, c); }, 0, "ORLO_GAME 展示大图"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        std::vector<AdState> got;
        c.show([&](AdState s) { got.push_back(s); });
        ASSERT_EQ(got.size(), 1u);  // answered at once, on this thread
        EXPECT_EQ(static_cast<int>(got[0]), c.answer);
        // Comparing whole vectors also catches a line logged twice.
        if (*c.log)
            EXPECT_EQ(logLines, std::vector<std::string>{c.log});
        else
            EXPECT_TRUE(logLines.empty());
        c.show({});  // no callback: nothing breaks
    }
    // The calls without a callback may have logged again since the last check.
    logLines.clear();
    Sdk::hideInter();
    Sdk::hideBanner();
    Sdk::hideInner();
    EXPECT_EQ(logLines, (std::vector<std::string>{"ORLO_GAME 隐藏插屏", "ORLO_GAME 隐藏Banner", "ORLO_GAME 隐藏大图"}));
    EXPECT_EQ(Sdk::getChannel(), Channel::NO);
    EXPECT_EQ(Sdk::getServiceEmail(), "");
    // With no remote data the passed default comes back.
    EXPECT_TRUE(Sdk::getRemoteData(RemoteDataKey::WZwc, true));
}

TEST_F(OrloSdkTest, ChannelNumbersMapAndShowsAskTheChannelFirst) {
    const std::pair<Json, Channel> cases[] = {{1, Channel::MI}, {2, Channel::OPPO}, {3, Channel::VIVO},
                                              {0, Channel::NO}, {9, Channel::NO},   {nullptr, Channel::NO}};
    for (const auto& [number, channel] : cases) {
        UseScripted(number);
        EXPECT_EQ(Sdk::getChannel(), channel) << number;
    }
    UseScripted(1);
    // Drops the getChannel entries recorded by the loop above.
    calls.clear();
    Sdk::showInter([](AdState) {});
    EXPECT_EQ(calls, (std::vector<std::string>{"getChannel", "showInter"}));
    ASSERT_TRUE(proxy);
}

// A half-read size is refused as a whole: "1280x" gives 800x600, not 1280x600.
TEST_F(OrloSdkTest, ScreenSizeParsesOrFallsBackToTheScreen) {
    Screen::SetSize(800, 600);
    const std::tuple<Json, int, int> cases[] = {
        {"1280x720", 1280, 720}, {"", 800, 600},     {"1280x", 800, 600},
        {"abc", 800, 600},       {"x720", 800, 600}, {nullptr, 800, 600},
    };
    for (const auto& [answer, w, h] : cases) {
        UseScripted(1, answer);
        const auto size = Sdk::getScreenSize();
        EXPECT_EQ(size.Width, w) << answer;
        EXPECT_EQ(size.Height, h) << answer;
    }
    AdBridge::SetCurrent(nullptr);
    EXPECT_EQ(Sdk::getScreenSize().Width, 800);
}

// The first three reads pass the opposite of the expected value as default, so falling back to it
// would fail the test.
TEST_F(OrloSdkTest, RemoteDataConvertsOrKeepsTheDefault) {
    UseScripted(1, "0");
    EXPECT_FALSE(Sdk::getRemoteData(RemoteDataKey::is_shen_he, true));
    UseScripted(1, "1");
    EXPECT_TRUE(Sdk::getRemoteData(RemoteDataKey::is_shen_he, false));
    UseScripted(1, "true");
    EXPECT_TRUE(Sdk::getRemoteData(RemoteDataKey::is_shen_he, false));
    UseScripted(1, "maybe");
    EXPECT_TRUE(Sdk::getRemoteData(RemoteDataKey::is_shen_he, true));
    UseScripted(1, "42");
    EXPECT_EQ(Sdk::getRemoteData(RemoteDataKey::GQYanwc3, 7), 42);
    // The whole text must be a number: "4x" gives the default 7, not 4.
    UseScripted(1, "4x");
    EXPECT_EQ(Sdk::getRemoteData(RemoteDataKey::GQYanwc3, 7), 7);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "ORLO_GAME getRemoteData key: GQYanwc3, data: 4x"),
              logLines.end());
}

TEST_F(OrloSdkTest, AnswersFromAnotherThreadRunOnTheNextFrame) {
    // Atomic because a misplaced listener call would count from the other thread.
    std::atomic<int> runsOffLoop{0};
    std::vector<AdState> got;
    const std::thread::id loop = std::this_thread::get_id();
    NativeCallback callback;
    callback.setListener([&](AdState s) {
        if (std::this_thread::get_id() != loop) ++runsOffLoop;
        got.push_back(s);
    });
    std::thread java([&] {
        callback.onResult(2);
        callback.onResult(7);  // not an ad state
        callback.onResult(-1);
        callback.onResult(3);
    });
    // After the join all four results are in, and reading got cannot race with the thread.
    java.join();
    EXPECT_TRUE(got.empty());  // nothing runs on the Java thread
    // One frame delivers both valid answers in the order they came; 7 and -1 are dropped.
    Frames(1);
    EXPECT_EQ(got, (std::vector<AdState>{AdState::SHOW, AdState::CLOSE}));
    EXPECT_EQ(runsOffLoop, 0);

    NativeCallback silent;  // no listener
    silent.onResult(1);
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}
