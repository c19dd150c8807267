// The ad bridge over its real transport: an embedded JVM with a stand-in of
// the publisher's bridge class that answers every ad from a thread of its own.
#ifdef EMBERLINE_JNI

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "../ui/ShellScenes.h"
#include "core/GameStore.h"
#include "platform/services/AdBridge.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/jni/JniAdBridge.h"
#include "platform/ui/Button.h"
#include "services/GUIInAppCollector.h"
#include "services/OrloSdk.h"
#include "support/EngineFixture.h"

// Sanitizer builds: the JVM's own threads synchronise in ways the sanitizers
// cannot see (and it takes SIGSEGV on purpose); only races that touch our code count.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() { return "race:libjvm.so\nmutex:libjvm.so\n"; }
#endif
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer leaves SIGSEGV to the JVM's own handler. Leak checking is off for the whole test
// program, so leaks in our code do not show up in this build either.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"; }
#endif

using namespace platform;
using game::Orlo::AdState;
using game::Orlo::Channel;
using game::Orlo::Sdk;

namespace {

constexpr const char* kBridge = "com.orlo.mini_game.JSBridge";

class JavaBridgeTest : public EngineFixture {
protected:
    // Does not own the bridge. AdBridge holds it from SetUp until TearDown, and the pointer must
    // not be used after that.
    JniAdBridge* bridge = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        InstallServices();
        std::string error;
        auto b = JniAdBridge::StartEmbedded(EMBERLINE_JAVA_TEST_CLASSES, error);
        ASSERT_TRUE(b) << error;
        // The raw pointer is taken before the move below, which leaves b empty.
        bridge = b.get();
        AdBridge::SetCurrent(std::move(b));
        // The Java class is used through static calls only, so what an earlier test set there
        // would otherwise still be in place.
        Java("reset");
    }
    void TearDown() override {
        // Removes the bridge while the engine is still up, and leaves the bridge pointer dangling.
        AdBridge::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }
    Json Java(const char* method, Json args = Json::array()) {
        return bridge->CallStatic(kBridge, method, args, nullptr);
    }
    // Copies the double's log in call order. Reading it adds nothing to it, and neither do the set
    // methods, so the expected lists below name only the other calls.
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        const int n = Java("callCount").get<int>();
        for (int i = 0; i < n; ++i) out.push_back(Java("callAt", {i}).get<std::string>());
        return out;
    }
};

}  // namespace

TEST_F(JavaBridgeTest, StaticCallsPassTheirArgumentsAndReturnTheirResults) {
    // A void method answers null just as a failed call does, so only reading the channel back
    // proves that the call arrived.
    EXPECT_TRUE(Java("setChannel", {2}).is_null());
    EXPECT_EQ(Java("getChannel"), 2);
    EXPECT_EQ(Java("getServiceEmail"), "help@emberline.example");
    Java("setRemoteData", {"WZwc", "17"});
    EXPECT_EQ(Java("getRemoteData", {"WZwc"}), "17");
    // What cannot be called answers null and the bridge goes on.
    EXPECT_TRUE(bridge->CallStatic("com.orlo.mini_game.NoSuchBridge", "getChannel", Json::array(), nullptr).is_null());
    EXPECT_TRUE(Java("noSuchMethod").is_null());
    EXPECT_TRUE(Java("getChannel", {"text"}).is_null()) << "no getChannel(String)";
    EXPECT_TRUE(Java("fail").is_null()) << "a Java exception is caught and cleared";
    EXPECT_EQ(Java("getChannel"), 2);
    // The calls that found no class, method or matching argument never reached Java and are not in
    // the log. "fail" is, because it ran before it threw.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"getChannel", "getServiceEmail", "getRemoteData WZwc", "fail", "getChannel"}));
}

TEST_F(JavaBridgeTest, OnChannelMiAVideoMakesTwoCallsAndIsPaidOnTheFrameLoop) {
    Java("setChannel", {1});
    Java("setAdAnswer", {static_cast<int>(AdState::SUCC)});
    EXPECT_EQ(Sdk::getChannel(), Channel::MI);
    // The getChannel above is now in the log. The reset clears it, so that the list checked below
    // holds only what showVideo did, and the channel is then set again.
    Java("reset");
    Java("setChannel", {1});

    const std::thread::id frameThread = std::this_thread::get_id();
    std::vector<AdState> states;
    int paid = 0;
    bool onFrameThread = true;
    // The callback refers to locals of this test, so the frame that delivers the answers must run
    // before they go out of scope.
    Sdk::showVideo([&](AdState s) {
        onFrameThread = onFrameThread && std::this_thread::get_id() == frameThread;
        states.push_back(s);
        if (s == AdState::SUCC) ++paid;
    });
    EXPECT_EQ(Calls(), (std::vector<std::string>{"getChannel", "showVideo"}));
    // Blocks until the Java thread has answered. Without it, the checks of the queue could run
    // before anything was queued.
    ASSERT_EQ(Java("awaitAnswers"), 1);
    EXPECT_EQ(Java("answerThreadIsNotCaller"), 1) << "the double answered from a thread of its own";
    EXPECT_EQ(paid, 0) << "nothing is paid off the frame loop";
    EXPECT_EQ(MainThreadQueue::PendingCount(), 2u) << "SHOW and SUCC wait for the frame";
    Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(onFrameThread);
    EXPECT_EQ(states, (std::vector<AdState>{AdState::SHOW, AdState::SUCC}));

    // The other shows go the same way; a large image passes its rectangle.
    Java("setAdAnswer", {static_cast<int>(AdState::CLOSE)});
    std::vector<AdState> inner;
    Sdk::showInner(10, 20, 300, 200, [&](AdState s) { inner.push_back(s); });
    Sdk::hideInner();
    ASSERT_EQ(Java("awaitAnswers"), 1);
    Frames(1);
    EXPECT_EQ(inner, (std::vector<AdState>{AdState::SHOW, AdState::CLOSE}));
    const std::vector<std::string> calls = Calls();
    // Guards the index from the end below. Only the last two entries matter, as the calls of the
    // video come before them in the log.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 2], "showTempInner 10 20 300 200");
    EXPECT_EQ(calls.back(), "hideTempInner");
}

TEST_F(JavaBridgeTest, WithoutAChannelTheGameAnswersItselfAndTheDeviceFactsComeFromJava) {
    Java("setChannel", {0});
    int paid = 0;
    // The answer comes from inside showVideo itself, so it can be checked without running a frame.
    Sdk::showVideo([&](AdState s) { paid += s == AdState::SUCC; });
    EXPECT_EQ(paid, 1) << "no ad channel: the video counts as watched at once";
    // Only the question for the channel reached Java; no showVideo follows it.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"getChannel"}));
    const game::Orlo::Size size = Sdk::getScreenSize();
    EXPECT_EQ(size.Width, 1280);
    EXPECT_EQ(size.Height, 720);
    EXPECT_EQ(Sdk::getServiceEmail(), "help@emberline.example");
    Java("setRemoteData", {"is_shen_he", "1"});
    // The stored "1" is read as true. The default passed is false, so a value that was not found
    // would fail the check.
    EXPECT_TRUE(Sdk::getRemoteData(game::Orlo::RemoteDataKey::is_shen_he, false));
    Sdk::showMoreGame();
    EXPECT_EQ(Calls().back(), "jumpLeisureSubject");
}

TEST_F(JavaBridgeTest, ProxiesTheJavaSideDropsAreReleased) {
    Java("setChannel", {1});
    const long before = JniAdBridge::LiveProxies();
    // Each call passes a new callback, which Java holds through a proxy object, and the native
    // side keeps the callback for as long as that proxy lives.
    for (int i = 0; i < 20; ++i) Sdk::showBanner([](AdState) {});
    ASSERT_EQ(Java("awaitAnswers"), 1);
    Frames(1);
    // At least one proxy must still be alive here, or the loop below would have nothing to show.
    EXPECT_GE(JniAdBridge::LiveProxies(), before + 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A call to gc is only a request, so it is repeated every 20 ms until the count is back at its
    // start or ten seconds have passed.
    while (JniAdBridge::LiveProxies() > before && std::chrono::steady_clock::now() < deadline) {
        bridge->CallStatic("java.lang.System", "gc", Json::array(), nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_LE(JniAdBridge::LiveProxies(), before) << "the collector took them and the callbacks went with them";
}

namespace {
// The game scene of the shell tests with the bridge over Java.
class JavaRewardTest : public ShellFixture {
protected:
    // Owned by AdBridge once SetUp has moved it there, and valid until TearDown.
    JniAdBridge* bridge = nullptr;
    void SetUp() override {
        ShellFixture::SetUp();
        std::string error;
        auto b = JniAdBridge::StartEmbedded(EMBERLINE_JAVA_TEST_CLASSES, error);
        ASSERT_TRUE(b) << error;
        bridge = b.get();
        AdBridge::SetCurrent(std::move(b));
        bridge->CallStatic(kBridge, "reset", Json::array(), nullptr);
    }
    void TearDown() override {
        AdBridge::SetCurrent(nullptr);
        ShellFixture::TearDown();
    }
};
}  // namespace

TEST_F(JavaRewardTest, TheMoneyTilesVideoIsPaidOnTheFrameAfterTheBridgeAnswers) {
    // With a channel set, the click has to go through Java; without one the video would be paid at
    // once and there would be no wait to test.
    bridge->CallStatic(kBridge, "setChannel", {static_cast<int>(Channel::MI)}, nullptr);
    bridge->CallStatic(kBridge, "setAdAnswer", {static_cast<int>(AdState::SUCC)}, nullptr);
    game::GameStore::SetInt("PlayerMoney", 100);
    LoadNow("GameScene");
    Frames(1);
    GameObject* tile = GameObject::Create("MoneyTile");
    tile->SetActive(false);
    auto* c = tile->AddComponent<game::GUIInAppCollector>();
    c->textMoney = tile->AddComponent<Text>();
    c->buyButton = tile->AddComponent<Button>();
    tile->SetActive(true);
    Frames(1);
    // Loading the scene may have called the bridge already, so the click is measured as a
    // difference.
    const int callsBefore = bridge->CallStatic(kBridge, "callCount", Json::array(), nullptr).get<int>();
    ASSERT_TRUE(c->buyButton->Click());
    EXPECT_EQ(bridge->CallStatic(kBridge, "callCount", Json::array(), nullptr).get<int>(), callsBefore + 2)
        << "getChannel, then showVideo";
    ASSERT_EQ(bridge->CallStatic(kBridge, "awaitAnswers", Json::array(), nullptr), 1);
    EXPECT_EQ(Gm()->playerMoney, 100) << "the answer waits for the frame loop";
    Frames(1);
    // The 100 from the store plus 500, the amount for waves up to 10.
    EXPECT_EQ(Gm()->playerMoney, 600);
    EXPECT_EQ(game::GameStore::GetInt("PlayerMoney"), 600);

    // A video that ends in an error pays nothing.
    bridge->CallStatic(kBridge, "setAdAnswer", {static_cast<int>(AdState::ERROR)}, nullptr);
    ASSERT_TRUE(c->buyButton->Click());
    ASSERT_EQ(bridge->CallStatic(kBridge, "awaitAnswers", Json::array(), nullptr), 1);
    // Unchanged money only means something once the error has been delivered, so the answer is
    // awaited and frames are run before the check.
    Frames(2);
    EXPECT_EQ(Gm()->playerMoney, 600);
}

#endif  // EMBERLINE_JNI
