/*
 * Prepares a run in the menu: seeds missing saved values, loads the balance tables, and reports a
 * failed load in the message window. Start leads through InitSettings to FinishSettings, either
 * directly or through a coroutine while a download is pending; PrepareRun is the blocking route
 * for a run that starts elsewhere. The static flags are shared by all instances, so a run prepared
 * by either route is not loaded again by a later Start.
 */
#include "core/GameplaySettings.h"

#include "core/BalanceSettings.h"
#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "localization/MultiLanguages.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kMessageWindow, "*", Object, "MessageWindow", "GameplaySettings");
EMBERLINE_REQUIRE(kMessageWindowText, "*", Object, "MessageWindowText", "GameplaySettings");
EMBERLINE_REQUIRE(kButtonStart, "*", Object, "ButtonStart", "GameplaySettings");

void GameplaySettings::Start() {
    if (_isInitialized) {
        // The menu scene came back: the first instance already did the work.
        Destroy(gameObject());
    } else {
        _isInitialized = true;
        DontDestroyOnLoad(gameObject());
        // A run that started in another scene has done the work already.
        if (_runPrepared)
            ReportTables(_tablesLoaded);
        else
            InitSettings();
    }
    InitWindows();
}

// The first-run defaults of every saved key the game reads.
void GameplaySettings::SeedDefaults() {
    // The keys are compile-time constants, so the static table below can hold plain pointers.
    struct Default {
        const char* key;
        int value;
    };
    static const Default defaults[] = {
        {keys::NeedTutorial, 1},
        {keys::NeedSecretTutorial, 1},
        {keys::NeedPlankTutorial, 1},
        {keys::NeedCarTutorial, 1},
        {keys::NeedLevelAdvertisementOffer, 1},
        {keys::CurrentWave, 0},
        {keys::CurrentLevel, 1},
        {keys::KillCount, 0},
        {keys::PlayerScore, 0},
        {keys::PlayerMoney, 500},
        {keys::MedicBagCount, 1},
    };
    // Only absent keys are written: a new player gets 500 money, while a saved balance of 0 stays
    // 0.
    for (const Default& d : defaults)
        if (!GameStore::Has(d.key)) GameStore::SetInt(d.key, d.value);
}

// A run that starts outside the menu: the defaults and the tables at once, before its scene.
bool GameplaySettings::PrepareRun() {
    if (_runPrepared) return _tablesLoaded;
    // Set before the load, so a failed attempt also counts: later calls return the stored false
    // instead of trying again.
    _runPrepared = true;
    SeedDefaults();
    _tablesLoaded = BalanceSettings::GetSettings();
    return _tablesLoaded;
}

void GameplaySettings::InitSettings() {
    SeedDefaults();
    // A download runs on a worker while the menu keeps drawing; the start
    // button waits for the tables.
    if (BalanceSettings::BeginSettings() && BalanceSettings::SettingsPending()) {
        // The routine reads startButton, and Start calls InitWindows only after InitSettings has
        // returned.
        InitWindows();
        StartCoroutine(FinishSettingsWhenDownloaded());
        return;
    }
    FinishSettings();
}

platform::Routine GameplaySettings::FinishSettingsWhenDownloaded() {
    Button* b = startButton.Get();
    const bool wasInteractable = b && b->interactable;
    if (b) b->interactable = false;
    // Checked again as frames pass, so the menu keeps running during the download.
    co_await Until{[] { return !BalanceSettings::SettingsPending(); }};
    // The button may have gone or been replaced during the wait, so only the same one gets its old
    // state back. This must come before FinishSettings, which closes the button again when the
    // tables failed.
    if (Button* again = startButton.Get(); again && again == b) again->interactable = wasInteractable;
    FinishSettings();
}

void GameplaySettings::FinishSettings() {
    // Reached with or without a wait; the result decides both the flag PrepareRun returns and
    // whether the menu stays usable.
    _tablesLoaded = BalanceSettings::FinishSettings();
    _runPrepared = true;
    ReportTables(_tablesLoaded);
}

void GameplaySettings::ReportTables(bool loaded) {
    if (!loaded) {
        // The references are looked up first, because Start can get here before its own
        // InitWindows call and the message would have nowhere to go.
        InitWindows();
        OpenMessageWindow(MultiLanguages::ERROR_SERVER());
        if (Button* b = startButton.Get()) b->interactable = false;
    }
}

// An object that isn't found leaves its reference as it was, so callers check each one before use.
void GameplaySettings::InitWindows() {
    if (GameObject* o = FindAnyByName("MessageWindow")) messageWindow = o->GetComponent<WidgetGroup>();
    if (GameObject* o = FindAnyByName("MessageWindowText")) messageWindowText = o->GetComponent<Text>();
    if (GameObject* o = FindAnyByName("ButtonStart")) startButton = o->GetComponent<Button>();
}

void GameplaySettings::OpenMessageWindow(const std::string& text) {
    if (Text* t = messageWindowText.Get()) t->text = text;
    if (WidgetGroup* g = messageWindow.Get()) {
        g->SetAlpha(1);
        g->blocksRaycasts = true;
        g->interactable = true;
    }
}

void GameplaySettings::CloseMessageWindow() {
    if (WidgetGroup* g = messageWindow.Get()) {
        g->SetAlpha(0);
        g->blocksRaycasts = false;
        g->interactable = false;
    }
}

EMBERLINE_REGISTER(GameplaySettings, platform::Behaviour) {
    t.Field("messageWindow", &GameplaySettings::messageWindow)
        .Field("messageWindowText", &GameplaySettings::messageWindowText)
        .Field("startButton", &GameplaySettings::startButton)
        .Method("InitSettings", &GameplaySettings::InitSettings)
        .Method("InitWindows", &GameplaySettings::InitWindows)
        .Method("OpenMessageWindow", &GameplaySettings::OpenMessageWindow)
        .Method("CloseMessageWindow", &GameplaySettings::CloseMessageWindow);
}

}  // namespace game
