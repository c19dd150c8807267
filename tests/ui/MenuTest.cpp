/*
 * Takes the main menu through what a player does there: starting it for the first or a later time,
 * picking language and quality, opening the score table and web pages, and starting the game.
 * StartMenu wraps the fixture's scene source so that MenuScene also gets the panels, dropdowns and
 * scripts, then loads it. What survives between starts is the store, so tests imitate a first
 * start with a fresh store and cleared run flags, and a later one by keeping the store.
 */
#include <filesystem>

#include "ShellScenes.h"
#include "core/GameStore.h"
#include "localization/MultiLanguages.h"
#include "platform/core/AssetPaths.h"
#include "platform/device/Device.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/services/Leaderboard.h"
#include "platform/ui/Dropdown.h"
#include "services/PromoSDK.h"
#include "ui/LeaderboardWindow.h"
#include "ui/MenuScript.h"
#include "ui/ResolutionManager.h"
#include "ui/SettingsManager.h"

using namespace platform;
using game::GameStore;
using game::MultiLanguages;

namespace {

// The menu scene of the fixture plus the menu's own objects.
class MenuTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Device, render and language settings are static and would carry over from one test to
        // the next, so they are put back both before and after.
        Device::Reset();
        RenderSettings::Reset();
        Screen::Reset();
        game::ResolutionManager::Reset();
        MultiLanguages::Language = "en";
    }
    void TearDown() override {
        Device::Reset();
        RenderSettings::Reset();
        MultiLanguages::Language = "en";
        ShellFixture::TearDown();
    }
    // Opens the menu as a start of the application would.
    void StartMenu() {
        SceneSource source = SceneManager::Instance().source();
        // Copied out because source.build is replaced just below, and captured by value because
        // the new function still runs at later loads, when StartMenu has long returned.
        auto build = source.build;
        source.build = [build](const std::shared_ptr<const void>& p, Scene& s, std::string& e) {
            // A failed build is passed on with its error text, and nothing is added to the scene.
            if (!build(p, s, e)) return false;
            // The payload is read as the scene name in a std::string. The cast checks nothing, so
            // a source that hands over another type would break this line.
            if (*static_cast<const std::string*>(p.get()) != "MenuScene") return true;
            for (const char* name : {"MainMenu", "SettingsMenu"}) {
                GameObject* panel = Make(s, name);
                // The slide may change x only; a test checks that this 5 in y is still there
                // afterwards.
                panel->transform()->SetLocalPosition({0, 5, 0});
                // Frame is made before Fade, so Fade is child 1, and the slide test reaches it by
                // that index.
                Make(s, "Frame", panel);
                Make(s, "Fade", panel)->AddComponent<WidgetGroup>();
            }
            Make(s, "StartText", s.Find("MainMenu"))->AddComponent<Text>();
            Make(s, "QualityDropdown")->AddComponent<Dropdown>();
            Make(s, "LanguageDropdown")->AddComponent<Dropdown>();
            // The scripts are added after the panels, the label and the dropdowns they work with.
            Make(s, "Settings")->AddComponent<game::SettingsManager>();
            Make(s, "Menu")->AddComponent<game::MenuScript>();
            return true;
        };
        SceneManager::Instance().SetSource(source);
        LoadNow("MenuScene");
        Frames(1);
    }
    static std::string StartLabel() { return GameObject::Find("StartText")->GetComponent<Text>()->text; }
    static Dropdown* List(const char* name) { return GameObject::Find(name)->GetComponent<Dropdown>(); }
};

}  // namespace

TEST_F(MenuTest, TheFirstStartFollowsTheDeviceAndLaterStartsKeepTheChoice) {
    struct Case {
        const char* device;
        const char* code;
        const char* label;
    };
    // French has no translation here and falls back to English. A null label means that only the
    // language code is checked.
    const Case cases[] = {
        {"Portuguese", "pt", "Começar o jogo"},
        {"French", "en", "Start game"},
        {"Chinese (Simplified)", "cn", nullptr},
        {"German", "de", "Spiel beginnen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // An empty store and cleared flags make this a first start, in which no choice has been
        // saved yet.
        FreshStore();
        ResetRunFlags();
        Device::SetSystemLanguage(c.device);
        StartMenu();
        EXPECT_EQ(MultiLanguages::Language, c.code);
        if (c.label) {
            EXPECT_EQ(StartLabel(), c.label);
        }
        // The next start keeps it, whatever the device says then.
        Device::SetSystemLanguage("Russian");
        // Only the flags are cleared this time: the store keeps the first choice, which must win
        // over the device's Russian.
        ResetRunFlags();
        LoadNow("MenuScene");
        Frames(1);
        EXPECT_EQ(MultiLanguages::Language, c.code);
        EXPECT_EQ(List("LanguageDropdown")->value(), MultiLanguages::GetLanguage());
    }
}

TEST_F(MenuTest, ChoosingALanguageAppliesItAtOnceAndAtTheNextStart) {
    Device::SetSystemLanguage("Portuguese");
    StartMenu();
    ASSERT_EQ(StartLabel(), "Começar o jogo");
    // The label changes within this call, with no frame or reload in between.
    List("LanguageDropdown")->SetValue(3);  // Deutsch
    EXPECT_EQ(StartLabel(), "Spiel beginnen");
    // Overwrites the language in memory, so the German label after the reload can only come from
    // the saved choice.
    MultiLanguages::Language = "en";
    LoadNow("MenuScene");
    Frames(1);
    EXPECT_EQ(StartLabel(), "Spiel beginnen");
}

TEST_F(MenuTest, QualityIsAppliedShownClampedAndRendersAtItsDivisor) {
    struct Case {
        int saved;
        int applied;
        int shown;
        int width;
    };
    // -1 stands for nothing saved, which gives level 2. A saved 4 is applied as 4, but the list
    // shows its last entry, 2. Level 0 halves the width of 1920 to 960, level 1 divides it by 1.5
    // to 1280, and from level 2 it stays full.
    const Case cases[] = {{-1, 2, 2, 1920}, {0, 0, 0, 960}, {1, 1, 1, 1280}, {4, 4, 2, 1920}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        FreshStore();
        ResetRunFlags();
        RenderSettings::Reset();
        if (c.saved >= 0) GameStore::PlainSetInt("QualityLevel", c.saved);
        StartMenu();
        EXPECT_EQ(RenderSettings::qualityLevel(), c.applied);
        // The default of -5 cannot be mistaken for a saved level. A missing level is saved as 2,
        // while a saved 4 stays 4 although the list shows 2.
        EXPECT_EQ(GameStore::PlainInt("QualityLevel", -5), c.saved >= 0 ? c.saved : 2);
        EXPECT_EQ(List("QualityDropdown")->value(), c.shown);
        auto* settings = FindObjectOfType<game::SettingsManager>();
        EXPECT_EQ(static_cast<int>(settings->resolutionWidth), c.width);
    }
    List("QualityDropdown")->SetValue(0);
    EXPECT_EQ(RenderSettings::qualityLevel(), 0);
    EXPECT_EQ(GameStore::PlainInt("QualityLevel"), 0);
    // The height goes by the same divisor as the width: 1080 / 2 = 540.
    EXPECT_EQ(static_cast<int>(FindObjectOfType<game::SettingsManager>()->resolutionHeight), 540);
}

TEST_F(MenuTest, QualityLabelsFollowTheLevelNamesInTheLanguageInUse) {
    // The label is looked up by the level's name, not its position. A name without a translation,
    // such as "Fantastic", gives an empty label in either language tried.
    const struct {
        int language;
        const char* level;
        const char* label;
    } cases[] = {
        {7, "Very Low", "较低"}, {7, "Ultra", "极致"},  {0, "Very Low", "Very low"}, {0, "Medium", "Medium"},
        {1, "High", "Высокое"},  {3, "Low", "Niedrig"}, {0, "Fantastic", ""},        {7, "Fantastic", ""},
    };
    for (const auto& c : cases) {
        MultiLanguages::SetLanguage(c.language);
        EXPECT_EQ(game::SettingsManager::QualityLabel(c.level), c.label) << c.language << " " << c.level;
    }
}

TEST_F(MenuTest, StartSlidesThePanelOutAndLoadsTheGameAfterTheBar) {
    StartMenu();
    GameObject* main = GameObject::Find("MainMenu");
    EXPECT_LT(main->transform()->localPosition().x, -900);  // sliding in, 20 per step
    // 1.33 s, enough for the 900-odd units that are left at 20 per step.
    Frames(80);
    EXPECT_GE(main->transform()->localPosition().x, 0);
    EXPECT_EQ(main->transform()->GetChild(1)->gameObject()->GetComponent<WidgetGroup>()->alpha(), 1.0f);
    EXPECT_EQ(main->transform()->localPosition().y, 5);

    FindObjectOfType<game::MenuScript>()->StartGame();
    EXPECT_TRUE(GameObject::Find("LoadingBar")->GetComponent<Image>()->IsEnabled());
    // After 1.42 s the panel is out but the game is not yet loaded; 20 frames later, at 1.75 s, it
    // is.
    Frames(85);
    EXPECT_EQ(gameSceneBuilds, 0);
    EXPECT_LE(main->transform()->localPosition().x, -1000);
    Frames(20);
    EXPECT_EQ(gameSceneBuilds, 1);
    // The managers carried over from the menu must not be joined by a second set from the game
    // scene.
    EXPECT_EQ(FindObjectsOfType<game::LoadingScene>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<game::Translate>().size(), 1u);
}

TEST_F(MenuTest, TheMenusOtherButtonsOpenTheBoardThePagesAndThePromotionLink) {
    platform::Leaderboard::Reset();
    platform::Leaderboard::Initialize();
    for (int s : {700, 90, 1500}) {
        // The drop back to 1 separates one game from the next, and the score after it raises that
        // game's entry. So three rows are expected below and none of them shows 1.
        platform::Leaderboard::ReportScore("Highscore", 1);  // each its own game
        platform::Leaderboard::ReportScore("Highscore", s);
    }
    StartMenu();
    // The window as the menu scene has it: a group, texts, a row container and an inactive row.
    GameObject* w = GameObject::Create("LeaderboardWindow");
    // Kept inactive until its fields are filled in, so the component does not start with empty
    // references.
    w->SetActive(false);
    auto* window = w->AddComponent<game::LeaderboardWindow>();
    window->window = w->AddComponent<WidgetGroup>();
    window->window->SetAlpha(0);
    window->titleText = GameObject::Create("Title", w->transform())->AddComponent<Text>();
    window->emptyText = GameObject::Create("Empty", w->transform())->AddComponent<Text>();
    window->rowContainer = GameObject::Create("Rows", w->transform())->transform();
    // The template hangs under the window and not under the row container, so childCount below
    // counts only the rows that were made.
    GameObject* row = GameObject::Create("RowTemplate", w->transform());
    GameObject::Create("Rank", row->transform())->AddComponent<Text>();
    GameObject::Create("Score", row->transform())->AddComponent<Text>();
    row->SetActive(false);
    window->rowTemplate = row;
    w->SetActive(true);

    // Set after the window was built, so the German title shows that the texts are taken when the
    // table opens.
    MultiLanguages::Language = "de";
    auto* menu = FindObjectOfType<game::MenuScript>();
    menu->OpenScoreTable();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->titleText->text, "Bestenliste");
    EXPECT_EQ(window->emptyText->text, "");
    ASSERT_EQ(window->rowContainer->childCount(), 3);
    const char* expected[][2] = {{"1.", "1500"}, {"2.", "700"}, {"3.", "90"}};
    for (int i = 0; i < 3; ++i) {
        GameObject* r = window->rowContainer->GetChild(i)->gameObject();
        // The template is inactive, so a copy of it has to be switched on to be seen.
        EXPECT_TRUE(r->activeSelf());
        EXPECT_EQ(r->FindChild("Rank")->GetComponent<Text>()->text, expected[i][0]);
        EXPECT_EQ(r->FindChild("Score")->GetComponent<Text>()->text, expected[i][1]);
    }
    menu->OpenScoreTable();  // rebuilt, not added to
    // Old rows may be marked for removal and go only with the next frame, so they are counted
    // after it.
    Frames(1);
    EXPECT_EQ(window->rowContainer->childCount(), 3);
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    // The scores live in the store, so a new one empties the table.
    FreshStore();  // a store without scores
    menu->OpenScoreTable();
    EXPECT_EQ(window->emptyText->text, MultiLanguages::LEADERBOARD_WINDOW_EMPTY());
    Frames(1);
    EXPECT_EQ(window->rowContainer->childCount(), 0);

    // Off Android both pages are our own, opened by address.
    menu->MoreGame();
    const std::string more = Device::lastOpenedURL();
    FindObjectOfType<game::SettingsManager>()->showPrivacy();
    const std::string privacy = Device::lastOpenedURL();
    EXPECT_EQ(Device::openedURLCount(), 2);
    for (const std::string& url : {more, privacy}) {
        // rfind with position 0 matches only at the very start, so it tests for the prefix. The
        // seven characters of that prefix are cut off below to get the file path.
        ASSERT_EQ(url.rfind("file://", 0), 0u) << url;
        EXPECT_TRUE(std::filesystem::exists(url.substr(7))) << url;
    }
    EXPECT_NE(more, privacy);
    // Each page in the player's language; English is the plain one.
    MultiLanguages::Language = "jp";
    menu->MoreGame();
    EXPECT_NE(Device::lastOpenedURL().find("more-games.jp.html"), std::string::npos) << Device::lastOpenedURL();
    // Seven languages and two pages make 14 files. English is not in the list because its pages
    // carry no language code.
    for (const char* code : {"ru", "es", "de", "pt", "kr", "jp", "cn"})
        for (const char* page : {"privacy", "more-games"})
            EXPECT_TRUE(std::filesystem::exists(AssetPaths::Resolve(std::string("web/") + page + "." + code + ".html")))
                << page << " " << code;

    // The link button reaches the promotion component by type.
    GameObject* promo = GameObject::Create("PromoSDK");
    auto* sdk = promo->AddComponent<game::PromoSDK>();
    sdk->PAGE_URL = "http://127.0.0.1/page";
    menu->OpenURL();
    // Opening the link leaves this entry in the store, which shows that the promotion component
    // was reached.
    EXPECT_TRUE(store->HasKey("TimeLastShow"));
    EXPECT_NE(store->GetString("TimeLastShow"), "621355968000000000");
    platform::Leaderboard::Reset();
    // The static would otherwise go on pointing at this test's component after its scene is gone.
    game::PromoSDK::_instance = nullptr;
}

TEST(DeviceOpenURL, OnlyWebAndFileAddressesReachABrowser) {
    // Web addresses and file paths pass. Other schemes, text that reads like a command-line
    // option, an address without a host, one with a line break inside and an empty one are turned
    // down.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/games", true},
        {"http://127.0.0.1:8080/p", true},
        {"file:///tmp/a%20b.html", true},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"ftp://host/x", false},
        {"http://", false},
        {"http://host/\nrm", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(Device::IsOpenableURL(url), ok) << url;
}
