/*
 * Drives the in-game GUI inside a loaded GameScene: a test saves values, loads the scene, calls
 * the GUI or the game manager and steps time with Frames, 60 frames to the second. Results are
 * read back from the scene objects, the saved values and the log, where ad requests show up as
 * lines. Saved values that the scene starts from have to be set before LoadNow. One test swaps in
 * a fake ad bridge, so that it can answer a request late and from another thread.
 */
#include <thread>

#include "ShellScenes.h"
#include "core/GameStore.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "ui/GUIOfferButton.h"

using namespace platform;
using game::GameStore;

namespace {

// The log sink captures this fixture, so TearDown has to put the previous sink back before
// logLines goes away with the fixture.
class GUIManagerTest : public ShellFixture {
protected:
    std::vector<std::string> logLines;
    Log::Sink previous;
    void SetUp() override {
        ShellFixture::SetUp();
        previous = Log::SetSink([this](LogLevel, std::string_view m) { logLines.emplace_back(m); });
    }
    void TearDown() override {
        Log::SetSink(previous);
        // A KeepingBridge points to a local variable of its test, so it must not stay current for
        // the next one.
        AdBridge::SetCurrent(nullptr);
        ShellFixture::TearDown();
    }
    // Names come in the order of playerControls and the tests compare whole lists, so a changed
    // order fails them too.
    static std::vector<std::string> ActiveControls() {
        std::vector<std::string> out;
        for (const auto& g : Gui()->playerControls)
            if (g->gameObject()->activeSelf()) out.push_back(g->gameObject()->name);
        return out;
    }
    bool Logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }
};

// A Java side on channel MI that keeps the last callback proxy for the test to answer.
class KeepingBridge final : public AdBridge {
public:
    // Not owned: the variable it points to must outlive the calls made through the bridge.
    ResultCallback* proxy;
    explicit KeepingBridge(ResultCallback* p) : proxy(p) {}
    bool OnAndroid() const override { return true; }
    // getChannel is answered before the callback is looked at. Another call that brings a callback
    // overwrites the kept one, and the caller hears nothing until the test invokes it.
    Json CallStatic(const std::string&, const std::string& method, const Json&, ResultCallback cb) override {
        if (method == "getChannel") return 1;
        if (cb) *proxy = cb;
        return nullptr;
    }
};

}  // namespace

TEST_F(GUIManagerTest, ShowGUIHidesTheButtonsTheWeaponAndPlaceDoNotUse) {
    LoadNow("GameScene");
    Frames(1);
    struct Case {
        bool buttons, shop;
        std::vector<std::string> shown;
    };
    // Joystick and FireButton are in all four rows; `buttons` adds zoom and reload, `shop` adds
    // the shop button.
    const Case cases[] = {
        {false, false, {"Joystick", "FireButton"}},
        {true, false, {"Joystick", "ZoomButton", "ReloadButton", "FireButton"}},
        {false, true, {"Joystick", "ShopButton", "FireButton"}},
        {true, true, {"Joystick", "ZoomButton", "ReloadButton", "ShopButton", "FireButton"}},
    };
    for (const Case& c : cases) {
        // Each case starts from hidden controls, so a button left over from the case before cannot
        // pass for one shown now.
        Gui()->HideGUI(false);
        Gui()->showButtons = c.buttons;
        Gui()->showShopButton = c.shop;
        Gui()->ShowGUI();
        EXPECT_EQ(ActiveControls(), c.shown) << c.buttons << c.shop;
    }
    // While a panel is open nothing changes.
    Gui()->HideGUI(false);
    // Opened directly on the object and not through a GUI method, so ShowGUI has to notice the
    // panel by its state.
    Gui()->deadWindow->SetActive(true);
    Gui()->ShowGUI();
    EXPECT_TRUE(ActiveControls().empty());
}

TEST_F(GUIManagerTest, AmmoTextsBlankAndAreRewrittenAfterwards) {
    LoadNow("GameScene");
    GameObject* o = Obj("/GUIManager");
    auto* pack = o->AddComponent<Text>();
    auto* mag = GameObject::Create("Mag")->AddComponent<Text>();
    Gui()->totalAmmoText = pack;
    Gui()->ammoLeftText = mag;
    Gui()->showAmmoText = true;
    Gui()->ShowAmmo(90, 30);
    EXPECT_EQ(pack->text, "90");
    Gui()->showAmmoText = false;
    Gui()->ShowAmmo(90, 30);
    EXPECT_EQ(pack->text, "");
    EXPECT_EQ(mag->text, "");
    // The numbers that follow are the same 90 and 30 as before, so skipping a write because the
    // values did not change would leave this text standing.
    pack->text = "stale";
    Gui()->showAmmoText = true;
    Gui()->ShowAmmo(90, 30);
    EXPECT_EQ(pack->text, "90");
    EXPECT_EQ(mag->text, "30");
}

TEST_F(GUIManagerTest, APanelGoesOneFrameAfterItsMachineIsSeenClosing) {
    LoadNow("GameScene");
    Frames(1);
    Gui()->OpenMessageWindow("hello");
    GameObject* window = Gui()->messageWindow.Get();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(Gui()->messageWindowText->text, "hello");
    EXPECT_TRUE(ActiveControls().empty());
    Frames(30);
    EXPECT_EQ(window->GetComponent<Animator>()->GetCurrentStateName(), "Open");

    Gui()->CloseMessageWindow();
    Animator* a = window->GetComponent<Animator>();
    // Holds the loop index at which the settled "Closing" state was first seen with the window
    // still active; -1 means not yet. If that is 12, the window must be gone after the frame of
    // index 13.
    int framesSeenClosing = -1;
    for (int i = 0; i < 60 && window->activeSelf(); ++i) {
        Gui()->ShowGUI();  // still open: the controls stay hidden
        EXPECT_TRUE(ActiveControls().empty());
        Frames(1);
        if (window->activeSelf() && a->GetCurrentStateName() == "Closing" && !a->IsInTransition() &&
            framesSeenClosing < 0)
            framesSeenClosing = i;
        if (!window->activeSelf()) {
            ASSERT_GE(framesSeenClosing, 0);
            EXPECT_EQ(i, framesSeenClosing + 1);
        }
    }
    EXPECT_FALSE(window->activeSelf());
    // ShowGUI is not called after the window has gone, so closing it must itself bring the
    // controls back.
    EXPECT_FALSE(ActiveControls().empty());
}

TEST_F(GUIManagerTest, APanelWhoseMachineNeverClosesStaysOpen) {
    LoadNow("GameScene");
    GameObject* window = Gui()->messageWindow.Get();
    window->GetComponent<Animator>()->controller = "ui_pulse";  // no "Closing" state
    Gui()->OpenMessageWindow("x");
    Frames(5);
    Gui()->CloseMessageWindow();
    Frames(60);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(ActiveControls().empty());
}

TEST_F(GUIManagerTest, DeathOpensTheWindowSavesTheDeathAndAsksForAnInterstitial) {
    GameStore::SetInt("CurrentWave", 12);
    LoadNow("GameScene");
    Frames(2);
    Gm()->StartGameOver();
    Gm()->StartGameOver();  // a second call changes nothing
    EXPECT_TRUE(Gui()->deadWindow->activeSelf());
    EXPECT_EQ(Gui()->modalWindowText->text, "You died...");
    EXPECT_EQ(Obj("/DeadWindow/RestartText")->GetComponent<Text>()->text, "Revival (for all money)");
    EXPECT_TRUE(GameStore::GetBool("PlayerDead"));
    EXPECT_EQ(GameStore::GetInt("PlayerDeadLastWave"), 12);
    // The ad comes about two seconds after death: none after 110 frames, and there by 130 frames,
    // which is 2.17 s.
    Frames(110);  // 1.83 s
    EXPECT_FALSE(Logged("ORLO_GAME 展示插屏"));
    Frames(20);
    EXPECT_TRUE(Logged("ORLO_GAME 展示插屏"));
    EXPECT_TRUE(Logged("ORLO_GAME 展示Banner"));
    // A second ad would mean that the repeated StartGameOver had started the delay again.
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "ORLO_GAME 展示插屏"), 1);
}

TEST_F(GUIManagerTest, RevivalForAllMoneyReloadsAtTheBaseWithTwoHundred) {
    GameStore::SetInt("CurrentWave", 7);
    GameStore::SetInt("PlayerMoney", 3000);
    GameStore::SetInt("CurrentLevel", 2);
    LoadNow("GameScene");
    Frames(2);
    Gm()->StartGameOver();
    Frames(130);
    const int builds = gameSceneBuilds;
    Gui()->RestartGame(true);
    EXPECT_TRUE(Obj("/LoadingBar")->GetComponent<Image>()->IsEnabled());
    Frames(85);  // 1.42 s: still the old scene
    EXPECT_EQ(gameSceneBuilds, builds);
    // 105 frames in all, 1.75 s, so the reload falls between 1.42 s and 1.75 s after the call.
    Frames(20);
    EXPECT_EQ(gameSceneBuilds, builds + 1);
    Frames(2);
    EXPECT_EQ(Gm()->playerMoney, 200);
    EXPECT_EQ(Gm()->currentWave, 7);
    EXPECT_EQ(Gm()->currentLevel, 0);
    EXPECT_FALSE(GameStore::GetBool("PlayerDead"));
    // Loading the scene again must not leave a second copy of these two managers beside the first.
    EXPECT_EQ(FindObjectsOfType<game::LoadingScene>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<game::AdvertismentManager>().size(), 1u);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GUIManagerTest, RevivalForAVideoKeepsTheSavedProgressButNotLaterKillMoney) {
    GameStore::SetInt("PlayerMoney", 700);
    LoadNow("GameScene");
    Frames(2);
    Gm()->AddMoneyTemp(150);  // a kill after the last save point
    Gm()->StartGameOver();
    Frames(130);
    Gui()->RestartGame(false);  // the desktop answers SUCC at once
    EXPECT_FALSE(GameStore::GetBool("PlayerDead"));
    Frames(100);
    // 700 and not 850: the reload reads the saved money, and the 150 was never saved.
    EXPECT_EQ(Gm()->playerMoney, 700);
    EXPECT_EQ(menuSceneBuilds, 0);
}

TEST_F(GUIManagerTest, AnAnswerFromAnotherThreadReloadsOnceOnTheFrameLoop) {
    AdBridge::ResultCallback proxy;
    AdBridge::SetCurrent(std::make_unique<KeepingBridge>(&proxy));
    LoadNow("GameScene");
    Frames(2);
    Gm()->StartGameOver();
    Gui()->RestartGame(false);
    ASSERT_TRUE(proxy);
    const int builds = gameSceneBuilds;
    std::thread java([&] {
        proxy(2);
        proxy(1);
        proxy(3);
        proxy(9);
    });
    // Joining first means all four answers have been given before the check, so anything done
    // directly on that thread would already show.
    java.join();
    EXPECT_TRUE(GameStore::GetBool("PlayerDead")) << "nothing ran on the Java thread";
    Frames(1);
    EXPECT_FALSE(GameStore::GetBool("PlayerDead"));
    Frames(120);
    // Four answers, one reload: the ones after the accepted answer must not start another.
    EXPECT_EQ(gameSceneBuilds, builds + 1);
}

TEST_F(GUIManagerTest, PauseMenuLogsTheInterstitialThenTheBanner) {
    LoadNow("GameScene");
    Frames(1);
    Gui()->OpenMenu();
    EXPECT_TRUE(Gui()->gameMenu->activeSelf());
    // The banner is searched for from the interstitial onwards, so a banner logged only before it
    // does not count.
    const auto inter = std::find(logLines.begin(), logLines.end(), "ORLO_GAME 展示插屏");
    ASSERT_NE(inter, logLines.end());
    EXPECT_NE(std::find(inter, logLines.end(), "ORLO_GAME 展示Banner"), logLines.end());
    Gui()->ExitToMainMenu();
    Frames(100);
    EXPECT_EQ(menuSceneBuilds, 1);
    EXPECT_EQ(FindObjectsOfType<game::LoadingScene>().size(), 1u);
}

TEST(GUIOfferButtonLabel, HoursMinutesSecondsWithTwoDigits) {
    // 247 s is 4 minutes and 7 seconds. 18061.9 s loses its fraction and gives 05:01:01. Whole
    // days are dropped, so 86459 s shows as 00:00:59.
    const std::pair<float, const char*> cases[] = {
        {247, "00:04:07"}, {0, "00:00:00"}, {3600 * 5 + 61.9f, "05:01:01"}, {86400 + 59, "00:00:59"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(game::GUIOfferButton::FormatRemaining(seconds), shown);
}
