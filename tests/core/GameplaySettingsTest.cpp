/*
 * Checks what the menu's settings object does when it comes to life: it seeds missing keys of the
 * store, has the balance tables loaded, and shows the outcome through the start button and the
 * message window. A test first arranges the store, the table source or the network, then calls
 * BuildMenu and steps frames, and only then looks at the results. GameplaySettings and
 * BalanceSettings keep static state that outlives a single test, so the fixture resets both before
 * and after each one.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "core/BalanceSettings.h"
#include "core/GameplaySettings.h"
#include "localization/MultiLanguages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/net/NetworkReachability.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"

using namespace platform;
using game::GameplaySettings;

class GameplaySettingsTest : public EngineFixture {
protected:
    // Owns the store. The raw pointer below points into it and is good only until TearDown resets
    // this.
    std::unique_ptr<MemoryStore> memory;
    KeyValueStore* store = nullptr;
    WidgetGroup* window = nullptr;
    Text* windowText = nullptr;
    Button* start = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        memory = std::make_unique<MemoryStore>();
        store = memory->store.get();
        game::BalanceSettings::ResetForTests();
        // With no network the tables come from the packaged file. A test that wants the server
        // overrides this again before it builds the menu.
        NetworkReachability::Override(Reachability::None);
        // Both flags are static and would carry over from the test before. A first run needs them
        // false.
        GameplaySettings::_isInitialized = false;
        GameplaySettings::_runPrepared = false;
    }
    void TearDown() override {
        // The engine goes down first and the memory store last, so the store still exists while
        // the scene's objects are taken apart.
        EngineFixture::TearDown();
        NetworkReachability::Override(std::nullopt);
        game::BalanceSettings::ResetForTests();
        GameplaySettings::_isInitialized = false;
        GameplaySettings::_runPrepared = false;
        memory.reset();
    }
    // The menu's widgets and the settings object, as the menu scene has them.
    GameplaySettings* BuildMenu() {
        window = GameObject::Create("MessageWindow")->AddComponent<WidgetGroup>();
        // Starts hidden, so an alpha of 1 later on can only mean that the window was opened during
        // the test.
        window->SetAlpha(0);
        windowText = GameObject::Create("MessageWindowText", window->transform())->AddComponent<Text>();
        start = GameObject::Create("ButtonStart")->AddComponent<Button>();
        // The settings object comes last, so the window, its text and the button are already there
        // when it runs.
        return GameObject::Create("GameplaySettings")->AddComponent<GameplaySettings>();
    }
};

TEST_F(GameplaySettingsTest, FirstRunSeedsExactlyTheElevenDefaults) {
    BuildMenu();
    Frames(1);
    const std::vector<std::pair<std::string, int>> expected = {
        {"CurrentLevel", 1},      {"CurrentWave", 0},        {"KillCount", 0},
        {"MedicBagCount", 1},     {"NeedCarTutorial", 1},    {"NeedLevelAdvertisementOffer", 1},
        {"NeedPlankTutorial", 1}, {"NeedSecretTutorial", 1}, {"NeedTutorial", 1},
        {"PlayerMoney", 500},     {"PlayerScore", 0}};
    std::vector<std::string> keys = store->Keys();
    // The count matters as much as the values: eleven keys in the store and each of the eleven
    // expected ones found leaves no room for an extra key.
    ASSERT_EQ(keys.size(), expected.size());
    // The fallback of -99 is none of the expected values. With a fallback of 0, a missing
    // KillCount would pass for a seeded one.
    for (const auto& [key, value] : expected) EXPECT_EQ(store->GetInt(key, -99), value) << key;
    EXPECT_FALSE(game::BalanceSettings::waves.empty()) << "the tables are loaded";
    EXPECT_TRUE(start->interactable);
    EXPECT_FLOAT_EQ(window->alpha(), 0.0f);
    // Being in the kept scene is what lets the object outlive the change from the menu to the
    // game.
    EXPECT_EQ(GameObject::Find("GameplaySettings")->scene(), SceneManager::Instance().keptScene());
}

TEST_F(GameplaySettingsTest, ExistingValuesAreNotOverwritten) {
    store->SetInt("PlayerMoney", 42);
    store->SetInt("NeedTutorial", 0);
    BuildMenu();
    Frames(1);
    EXPECT_EQ(store->GetInt("PlayerMoney"), 42);
    EXPECT_EQ(store->GetInt("NeedTutorial"), 0);
}

TEST_F(GameplaySettingsTest, ASecondMenuLoadNeitherReseedsNorReloads) {
    BuildMenu();
    Frames(1);
    const size_t rows = game::BalanceSettings::waves.size();
    // Takes away one seeded key as a probe: if the second object seeded again, PlayerMoney would
    // be back.
    store->DeleteKey("PlayerMoney");
    GameObject* second = GameObject::Create("GameplaySettings2");
    // Reads as false once the object is destroyed, which the raw pointer could not tell.
    Ref<GameObject> secondRef(second);
    second->AddComponent<GameplaySettings>();
    Frames(2);
    EXPECT_FALSE(secondRef) << "the copy removes itself";
    EXPECT_FALSE(store->HasKey("PlayerMoney")) << "no second seeding";
    EXPECT_EQ(game::BalanceSettings::waves.size(), rows) << "no second load (the lists are only appended to)";
}

TEST_F(GameplaySettingsTest, FailedTablesShowTheServerErrorAndLockTheStartButton) {
    // Together with the absent network this leaves no source for the tables. It has to be set
    // before BuildMenu, because the load begins with the settings object.
    game::BalanceSettings::SetPackagedPathForTests(std::string(EMBERLINE_TEST_TMP) + "/no-such-tables.xml");
    BuildMenu();
    Frames(1);
    EXPECT_EQ(windowText->text, game::MultiLanguages::ERROR_SERVER());
    EXPECT_FLOAT_EQ(window->alpha(), 1.0f);
    EXPECT_TRUE(window->blocksRaycasts);
    EXPECT_FALSE(start->interactable) << "the game cannot be entered this run";
    EXPECT_EQ(store->GetInt("PlayerMoney"), 500) << "the seeded defaults stay written";
    GameObject::Find("GameplaySettings")->GetComponent<GameplaySettings>()->CloseMessageWindow();
    EXPECT_FLOAT_EQ(window->alpha(), 0.0f);
    EXPECT_FALSE(window->interactable);
}

// The download runs while frames go on; the start button waits for the tables.
TEST_F(GameplaySettingsTest, TheMenuKeepsRunningWhileTheTablesDownload) {
    // Shared between this thread and the one that answers the request, hence atomic. It is
    // declared before the server, so it outlives the handler that refers to it.
    std::atomic<bool> release{false};
    LocalHttpServer server;
    server.Route("/games/com.tarnwick.emberline/balancesettings-3.5.xml", [&](const LocalHttpRequest&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        LocalHttpReply reply;
        // One wave, id 0, with 42 zombies of type 0. GetZombiesSettings(0, 0) reads that count
        // back at the end, which shows that the reply was parsed.
        reply.body =
            R"(<Balance><wave id="0"><moneyMultiplier>2</moneyMultiplier><damageMultiplier>1</damageMultiplier>)"
            R"(<healthMultiplier>1</healthMultiplier><zombies><zombie type="0" count="42"/></zombies></wave></Balance>)";
        return reply;
    });
    ASSERT_TRUE(server.Start());
    game::BalanceSettings::SetServerBaseUrl(server.BaseUrl());
    NetworkReachability::Override(Reachability::LocalAreaNetwork);
    BuildMenu();
    Frames(30);
    EXPECT_EQ(Time::frameCount(), 30) << "frames went on while the server held its answer";
    EXPECT_TRUE(game::BalanceSettings::SettingsPending());
    EXPECT_FALSE(start->interactable) << "the game cannot start before the tables are read";
    EXPECT_TRUE(game::BalanceSettings::waves.empty());
    release = true;
    // Waits in real time, since the download does not follow the frames: the sleep lets it move
    // on, and the frame lets the game take in the result. After 600 rounds, at least three
    // seconds, the loop gives up and the check below fails instead of hanging.
    for (int i = 0; i < 600 && game::BalanceSettings::SettingsPending(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    // One more frame, so the settings object can react to the finished tables before the button is
    // checked.
    Frames(1);
    EXPECT_FALSE(game::BalanceSettings::SettingsPending());
    EXPECT_EQ(game::BalanceSettings::GetZombiesSettings(0, 0), 42) << "the server's tables";
    EXPECT_TRUE(start->interactable);
    EXPECT_FLOAT_EQ(window->alpha(), 0.0f);
    server.Stop();
}
