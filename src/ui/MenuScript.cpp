/*
 * Slides the two menu panels in and out and hands button presses on to the loading, advertising,
 * promotion and settings components. Awake finds those components and translates the menu; the
 * first OnEnable records where the panels belong, parks both at hidePosition and slides the main
 * one in. The settings buttons swap the panels by running a hide and a show coroutine side by
 * side. Components that Awake didn't find are checked for before use.
 */
#include "ui/MenuScript.h"

#include "core/GameplaySettings.h"
#include "core/LoadingScene.h"
#include "localization/Translate.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/render/Window.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"
#include "services/AdvertismentManager.h"
#include "services/OrloSdk.h"
#include "services/PromoSDK.h"
#include "ui/LocalizedPage.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kMainMenu, "MenuScene", Object, "MainMenu", "MenuScript");
EMBERLINE_REQUIRE(kSettingsMenu, "MenuScene", Object, "SettingsMenu", "MenuScript");

namespace {
// Distance and alpha change per step, not per second: 1000 units take 50 steps and a full fade
// about 20.
constexpr float kSlideStep = 20;
constexpr float kFadeStep = 0.05f;
constexpr float kStepWait = 0.001f;

// A panel's second child carries the group that fades.
WidgetGroup* FadeGroup(GameObject* panel) {
    // The count is checked first because GetChild(1) needs two children; without them the panel
    // slides but doesn't fade.
    if (!panel || panel->transform()->childCount() < 2) return nullptr;
    return panel->transform()->GetChild(1)->gameObject()->GetComponent<WidgetGroup>();
}
void SetX(GameObject* panel, float x) {
    Vec3 p = panel->transform()->localPosition();
    p.x = x;
    panel->transform()->SetLocalPosition(p);
}
}  // namespace

void MenuScript::Awake() {
    // Set here again, so a different value loaded into the field has no effect.
    hidePosition = -1000;
    translate = FindObjectOfType<Translate>();
    gameplaySettings = FindObjectOfType<GameplaySettings>();
    promoSDK = FindObjectOfType<PromoSDK>();
    loadingScene = FindObjectOfType<LoadingScene>();
    adManager = FindObjectOfType<AdvertismentManager>();
    if (Translate* t = translate.Get()) {
        // The language has to be settled before the menu's texts are translated into it.
        t->InitializeLanguage();
        t->TranslateMenu();
    }
}

void MenuScript::OnEnable() {
    // The setup may run only once: a second pass could read hidePosition as a panel's shown x, and
    // the panel would then never slide back in.
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    mainMenu = GameObject::Find("MainMenu");
    settingsMenu = GameObject::Find("SettingsMenu");
    if (GameObject* m = mainMenu.Get()) {
        // The shown x comes from the scene's layout, so it must be read before SetX moves the
        // panel away.
        mainStartPosition = m->transform()->localPosition().x;
        SetX(m, hidePosition);
        if (WidgetGroup* g = FadeGroup(m)) g->SetAlpha(0);
    }
    if (GameObject* s = settingsMenu.Get()) {
        settingsStartPosition = s->transform()->localPosition().x;
        SetX(s, hidePosition);
        if (WidgetGroup* g = FadeGroup(s)) g->SetAlpha(0);
    }
    StartCoroutine(ShowPanel(mainMenu, mainStartPosition, true));
    if (Text* t = kefuTxt.Get()) t->text = Orlo::Sdk::getServiceEmail();
    Orlo::Sdk::showBanner();
}

// Slides right until x reaches startPosition, then fades in if alpha is set. The last step isn't
// trimmed: from -1000 to a target of 50 it takes 53 steps and stops at 60. The Ref is taken by
// value because the coroutine lives on after its caller returns, and it is tested after each wait
// in case the panel has gone.
Routine MenuScript::ShowPanel(Ref<GameObject> panel, float startPosition, bool alpha) {
    while (panel && panel->transform()->localPosition().x < startPosition) {
        SetX(panel.Get(), panel->transform()->localPosition().x + kSlideStep);
        co_await WaitForSeconds{kStepWait};
    }
    // Without alpha the group keeps whatever fade it had, which suits a panel that was hidden
    // without fading.
    if (!alpha) co_return;
    while (WidgetGroup* g = FadeGroup(panel.Get())) {
        if (g->alpha() == 1) break;
        g->SetAlpha(g->alpha() + kFadeStep);
        co_await WaitForSeconds{kStepWait};
    }
}

// Runs ShowPanel backwards: the fade comes first, so the panel is already invisible when it slides
// left to hidePosition.
Routine MenuScript::HidePanel(Ref<GameObject> panel, bool alpha) {
    if (alpha) {
        while (WidgetGroup* g = FadeGroup(panel.Get())) {
            if (g->alpha() == 0) break;
            g->SetAlpha(g->alpha() - kFadeStep);
            co_await WaitForSeconds{kStepWait};
        }
    }
    while (panel && panel->transform()->localPosition().x > hidePosition) {
        SetX(panel.Get(), panel->transform()->localPosition().x - kSlideStep);
        co_await WaitForSeconds{kStepWait};
    }
}

void MenuScript::StartGame() {
    Orlo::Sdk::hideBanner();
    // The fade and the scene load run at the same time; loading doesn't wait for the panel to
    // leave.
    StartCoroutine(HidePanel(mainMenu, true));
    if (LoadingScene* l = loadingScene.Get()) StartCoroutine(l->LoadScene("GameScene", true));
    Orlo::Sdk::clickBtnToAd();
}

// The main panel leaves without fading, so its alpha is kept and HideSettings can bring it back
// with alpha false. Changing one of the two flags means changing the other, or the panel may
// return invisible.
void MenuScript::ShowSettings() {
    StartCoroutine(HidePanel(mainMenu, false));
    StartCoroutine(ShowPanel(settingsMenu, settingsStartPosition, true));
}

void MenuScript::HideSettings() {
    // Settings also keeps its alpha here, so the fade in ShowSettings matters mainly on the first
    // visit.
    StartCoroutine(HidePanel(settingsMenu, false));
    StartCoroutine(ShowPanel(mainMenu, mainStartPosition, false));
}

void MenuScript::OpenScoreTable() {
    if (AdvertismentManager* a = adManager.Get()) a->ShowLeaderboard();
}

void MenuScript::MoreGame() {
    // The publisher's page on the phone; elsewhere our own page in the system browser.
    if (Orlo::Sdk::OnAndroid())
        Orlo::Sdk::showMoreGame();
    else
        Device::OpenURL(AssetPaths::FileUrl(LocalizedPage(moreGamesPage)));
}

void MenuScript::OpenURL() {
    // The promotion component outlives the menu; a reloaded menu finds it again.
    if (!promoSDK) promoSDK = FindObjectOfType<PromoSDK>();
    if (PromoSDK* p = promoSDK.Get()) p->OpenBrowser("Menu");
}

void MenuScript::CloseMessage() {
    if (GameplaySettings* g = gameplaySettings.Get()) g->CloseMessageWindow();
}

// Only asks the window to quit; nothing is torn down here.
void MenuScript::ExitGame() { Window::RequestQuit(); }

EMBERLINE_REGISTER(MenuScript, platform::Behaviour) {
    t.Field("kefuTxt", &MenuScript::kefuTxt)
        .Field("mainStartPosition", &MenuScript::mainStartPosition)
        .Field("settingsStartPosition", &MenuScript::settingsStartPosition)
        .Field("hidePosition", &MenuScript::hidePosition)
        .Field("loadingScene", &MenuScript::loadingScene)
        .Field("mainMenu", &MenuScript::mainMenu)
        .Field("settingsMenu", &MenuScript::settingsMenu)
        .Field("translate", &MenuScript::translate)
        .Field("adManager", &MenuScript::adManager)
        .Field("gameplaySettings", &MenuScript::gameplaySettings)
        .Field("promoSDK", &MenuScript::promoSDK)
        .Field("moreGamesPage", &MenuScript::moreGamesPage)
        .Method("StartGame", &MenuScript::StartGame)
        .Method("ShowSettings", &MenuScript::ShowSettings)
        .Method("HideSettings", &MenuScript::HideSettings)
        .Method("OpenScoreTable", &MenuScript::OpenScoreTable)
        .Method("MoreGame", &MenuScript::MoreGame)
        .Method("OpenURL", &MenuScript::OpenURL)
        .Method("CloseMessage", &MenuScript::CloseMessage)
        .Method("ExitGame", &MenuScript::ExitGame);
}

}  // namespace game
