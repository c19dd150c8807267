/*
 * Windows open and close along one path. An Open method hides the touch controls, calls
 * EnablePanel and has the texts translated; its Close method calls DisablePanel, which starts
 * ClosingWatcher, and that coroutine switches the panel off and calls ShowGUI. The panels list is
 * the shared state: ShowGUI and the Escape key both ask IsPanelOpened, so a window missing from
 * the list does not hold them back. The tutorial window is the exception, being switched on and
 * off directly. Pause menu and restart also drive the ad calls.
 */
#include "ui/GUIManager.h"

#include "platform/input/TouchControls.h"

#include "core/GUILevelShopCollector.h"
#include "core/GameplayManager.h"
#include "core/LoadingScene.h"
#include "localization/Translate.h"
#include "platform/anim/Animator.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/input/FirstPersonController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/WidgetGroup.h"
#include "services/AdvertismentManager.h"
#include "services/OrloSdk.h"
#include "ui/GUIOfferButton.h"
#include "ui/GUITutorialWindow.h"

using namespace platform;

namespace game {

namespace {
// Shows or hides a group through alpha and input flags while its object stays active.
// SetObjectActive below switches the object itself, and neither undoes the other.
void SwitchGroup(WidgetGroup* g, bool on) {
    if (!g) return;
    g->SetAlpha(on ? 1.0f : 0.0f);
    g->interactable = on;
    g->blocksRaycasts = on;
}
void SetObjectActive(WidgetGroup* g, bool on) {
    if (g) g->gameObject()->SetActive(on);
}
void WriteText(const Ref<Text>& t, const std::string& text) {
    if (Text* w = t.Get()) w->text = text;
}
// The interstitial's answer: once it is gone (or never came) the banner goes up.
void BannerAfterInter(Orlo::AdState s) {
    if (s == Orlo::AdState::CLOSE || s == Orlo::AdState::ERROR) Orlo::Sdk::showBanner();
}
}  // namespace

// These lookups may come back empty. Movement, LoadScene and RestartGame repeat theirs when they
// need the object, while the translator and the gameplay manager are looked up only here.
void GUIManager::Awake() {
    loadingScene = FindObjectOfType<LoadingScene>();
    translate = FindObjectOfType<Translate>();
    gameManager = FindObjectOfType<GameplayManager>();
    playerController = FindObjectOfType<FirstPersonController>();
    adManager = FindObjectOfType<AdvertismentManager>();
}

void GUIManager::Movement(bool on) {
    if (!playerController) playerController = FindObjectOfType<FirstPersonController>();
    if (FirstPersonController* c = playerController.Get()) c->MovementPlayerSwitch(on);
}

// --- controls and HUD ---------------------------------------------------------------------

void GUIManager::ShowAmmo(int currentAmmoInPack, int currentAmmoInMag) {
    // While the counters are off, the remembered values are set to -1, which no real count should
    // equal. The first call after showAmmoText turns on therefore differs from both and writes
    // both texts again, even if the ammo has not changed.
    if (!showAmmoText) {
        tempAmmoInPack = -1;
        tempAmmoInMag = -1;
        WriteText(totalAmmoText, "");
        WriteText(ammoLeftText, "");
        return;
    }
    // The text is rebuilt only when its number changes, so this can be called often: 30 and then
    // 30 again writes once.
    if (currentAmmoInPack != tempAmmoInPack) {
        tempAmmoInPack = currentAmmoInPack;
        WriteText(totalAmmoText, std::to_string(currentAmmoInPack));
    }
    if (currentAmmoInMag != tempAmmoInMag) {
        tempAmmoInMag = currentAmmoInMag;
        WriteText(ammoLeftText, std::to_string(currentAmmoInMag));
    }
}

void GUIManager::ShowGUI() {
    // With a window open the controls stay hidden. Whoever closes a window must switch its panel
    // off before calling this, or the call does nothing.
    if (IsPanelOpened()) return;
    for (const auto& ref : playerControls) {
        WidgetGroup* g = ref.Get();
        if (!g) continue;
        GameObject* o = g->gameObject();
        o->SetActive(true);
        // Every control is activated first and the exceptions are switched off again by object
        // name, so renaming one of these objects in the scene makes it ignore its flag.
        if (!showButtons && (o->name == "ZoomButton" || o->name == "ReloadButton")) o->SetActive(false);
        if (!showShopButton && o->name == "ShopButton") o->SetActive(false);
    }
}

// Without isDead only the touch controls go. With it, the panels are switched off at once, with no
// closing animation and no ShowGUI afterwards. The HUD and the shortcuts are deactivated as
// objects, which ShowHUD does not reverse, since it only changes alpha and input flags.
void GUIManager::HideGUI(bool isDead) {
    for (const auto& ref : playerControls) SetObjectActive(ref.Get(), false);
    if (!isDead) return;
    SetObjectActive(itemsShortcuts.Get(), false);
    SetObjectActive(playerHUD.Get(), false);
    for (const auto& p : panels)
        if (GameObject* o = p.Get()) o->SetActive(false);
}

// A panel that is playing its closing animation is still active and still counts as open. An unset
// or destroyed entry is skipped.
bool GUIManager::IsPanelOpened() const {
    for (const auto& p : panels)
        if (GameObject* o = p.Get(); o && o->activeSelf() && o->activeInHierarchy()) return true;
    return false;
}

void GUIManager::ShowHUD() {
    SwitchGroup(itemsShortcuts.Get(), true);
    SwitchGroup(playerHUD.Get(), true);
}

void GUIManager::HideHUD() {
    SwitchGroup(itemsShortcuts.Get(), false);
    SwitchGroup(playerHUD.Get(), false);
}

// Only the joystick follows the flag here; the other touch controls are left to ShowGUI and
// HideGUI.
void GUIManager::SwitchControl(bool turn) {
    Movement(turn);
    SetObjectActive(controlJoystick.Get(), turn);
}

// --- animated panels ----------------------------------------------------------------------

void GUIManager::EnablePanel(Ref<GameObject> panel, bool needTurnControl) {
    if (GameObject* o = panel.Get()) {
        // The object is activated before its animator gets the flag, so the machine belongs to an
        // active object when "Open" is set.
        o->SetActive(true);
        if (Animator* a = o->GetComponent<Animator>()) a->SetBool("Open", true);
    }
    if (needTurnControl) Movement(false);
}

// Starts the closing and returns at once; the panel disappears later, in ClosingWatcher. Movement
// comes back immediately, whatever state the panel was in and whether or not EnablePanel had
// stopped it. A panel that is already inactive starts no watcher, so for it neither ShowGUI nor
// ShowHUD runs.
void GUIManager::DisablePanel(Ref<GameObject> panel, bool showHud) {
    GameObject* o = panel.Get();
    Animator* a = o ? o->GetComponent<Animator>() : nullptr;
    if (o && o->activeInHierarchy() && a && a->IsEnabled()) {
        a->SetBool("Open", false);
        StartCoroutine(ClosingWatcher(panel, showHud));
    } else if (o && o->activeInHierarchy() && !a) {
        // A window without a state machine has nothing to wait for.
        StartCoroutine(ClosingWatcher(panel, showHud));
    }
    Movement(true);
}

// Switches the panel off one frame after its machine is first seen in
// "Closing" outside a transition; the controls come back after that.
Routine GUIManager::ClosingWatcher(Ref<GameObject> panel, bool showHud) {
    bool closingReached = false;
    // Without an enabled animator the loop is skipped and the panel goes off straight away.
    Animator* first = panel ? panel->GetComponent<Animator>() : nullptr;
    if (first && first->IsEnabled()) {
        for (;;) {
            if (closingReached) break;
            // The animator is fetched anew on each pass because the panel can be destroyed between
            // frames; in that case the loop ends and the controls are still restored.
            Animator* a = panel ? panel->GetComponent<Animator>() : nullptr;
            if (!panel) break;
            // During a transition the state name is not read, so the panel is not taken for
            // closing while it is still blending into that state.
            if (a && a->IsActiveAndEnabled() && !a->IsInTransition(0))
                closingReached = a->GetCurrentStateName(0) == "Closing";
            // The wait also follows the pass that found "Closing", which is where the extra frame
            // comes from: seen in one pass, the loop is left at the start of the next.
            co_await EndOfFrame{};
        }
    }
    // The panel must go off before ShowGUI, which returns early while any listed panel is active.
    // If another window is open at this point, the touch controls stay hidden until that one
    // closes.
    if (GameObject* o = panel.Get()) o->SetActive(false);
    ShowGUI();
    if (showHud) ShowHUD();
}

// --- windows ------------------------------------------------------------------------------

void GUIManager::Update() {
    TouchControls* controls = TouchControls::Current();
    if (!controls || !controls->escapePressed()) return;
    // Escape opens the menu only when nothing else is open, so it cannot put the pause menu on top
    // of the death window or the shop.
    if (!IsPanelOpened()) {
        OpenMenu();
        return;
    }
    // A second Escape closes the pause menu (not the other windows, which
    // have their own buttons); one already closing is left to finish.
    GameObject* menu = gameMenu.Get();
    // An active menu whose "Open" flag is already false is on its way out; closing it again would
    // start a second watcher. A menu without an animator has no such flag and is closed directly.
    Animator* a = menu && menu->activeInHierarchy() ? menu->GetComponent<Animator>() : nullptr;
    if (menu && menu->activeInHierarchy() && (!a || a->GetBool("Open"))) CloseMenu();
}

void GUIManager::OpenMenu() {
    HideGUI(false);
    EnablePanel(gameMenu, true);
    if (Translate* t = translate.Get()) t->TranslateInGameMenu();
    // The interstitial is requested after the menu is up, and its answer arrives later through the
    // callback.
    Orlo::Sdk::showInter(BannerAfterInter);
}

void GUIManager::CloseMenu() {
    // The menu can be closed while either ad is showing, so both are taken down.
    Orlo::Sdk::hideBanner();
    Orlo::Sdk::hideInter();
    // OpenMenu never hid the HUD, so there is nothing for showHud to bring back.
    DisablePanel(gameMenu, false);
}

// The text is written before the panel opens, so the window does not appear with its previous
// message. OpenMessageWindow follows the same order.
void GUIManager::OpenDeadWindow(const std::string& text) {
    WriteText(modalWindowText, text);
    HideGUI(false);
    EnablePanel(deadWindow, true);
    if (Translate* t = translate.Get()) t->TranslateModalWindow();
}

void GUIManager::CloseDeadWindow() {
    // Puts the game back to normal speed, whatever the time scale was while the window was up.
    Time::SetTimeScale(1);
    DisablePanel(deadWindow, false);
}

void GUIManager::OpenMessageWindow(const std::string& text) {
    WriteText(messageWindowText, text);
    HideGUI(false);
    EnablePanel(messageWindow, true);
    if (Translate* t = translate.Get()) t->TranslateMessageWindow();
}

void GUIManager::CloseMessageWindow() { DisablePanel(messageWindow, false); }

// Prefers the scene's own loader, which also receives the ad flag. The fallback switches scenes
// directly, and needAd has no effect there.
void GUIManager::LoadScene(const char* sceneName, bool needAd) {
    if (!loadingScene) loadingScene = FindObjectOfType<LoadingScene>();
    if (LoadingScene* l = loadingScene.Get())
        StartCoroutine(l->LoadScene(sceneName, needAd));
    else
        SceneManager::Instance().LoadSceneAsync(sceneName);  // a scene without a loader still switches
}

void GUIManager::ExitToMainMenu() {
    CloseMenu();
    LoadScene("MenuScene", true);
}

// Two different restarts share this entry. With needClear the scene is reloaded and the progress
// cleared; without it a video is offered, and AdvertismentManager carries out the restart if the
// video succeeds.
void GUIManager::RestartGame(bool needClear) {
    Orlo::Sdk::hideBanner();
    Orlo::Sdk::hideInter();
    if (needClear) {
        Time::SetTimeScale(1);
        DisablePanel(deadWindow, false);
        LoadScene("GameScene", true);
        GameplayManager::ClearProgress();
        Orlo::Sdk::clickBtnToAd();
        return;
    }
    if (!adManager) adManager = FindObjectOfType<AdvertismentManager>();
    // With no manager to do the restart, no video is shown.
    if (!adManager) return;
    // The callback holds a reference rather than a raw pointer, since the manager may be destroyed
    // before the video ends.
    Ref<AdvertismentManager> ads = adManager;
    Orlo::Sdk::showVideo([ads](Orlo::AdState s) {
        // Any answer other than success leaves the death window open and the game as it was.
        if (s != Orlo::AdState::SUCC) return;
        if (AdvertismentManager* m = ads.Get()) m->RestartForAds();
    });
}

// Reloads the same scene as RestartGame(true), but keeps the progress and asks for no ad.
void GUIManager::RestartGameScene() {
    Time::SetTimeScale(1);
    DisablePanel(deadWindow, false);
    LoadScene("GameScene", false);
}

void GUIManager::OpenLevelOfferWindow(bool isAdvertising, int levelIndex, int salePercent) {
    // This window hides the HUD as well, which is why CloseLevelOfferWindow passes true for
    // showHud. Opening another window leaves the HUD alone and its closing passes false.
    SwitchGroup(itemsShortcuts.Get(), false);
    SwitchGroup(playerHUD.Get(), false);
    HideGUI(false);
    EnablePanel(levelShopWindow, true);
    if (Translate* t = translate.Get()) t->TranslateLevelOffer();
    if (GUILevelShopCollector* collector = levelShopCollector.Get()) {
        // InitLevelShop comes last so that the collector already has the level and the discount
        // when it runs.
        collector->isAdvertising = isAdvertising;
        collector->levelIndex = levelIndex;
        collector->salePercent = salePercent;
        collector->InitLevelShop();
    }
}

void GUIManager::CloseLevelOfferWindow() { DisablePanel(levelShopWindow, true); }

void GUIManager::SetLevelOfferButton(int levelIndex, int discount) {
    SetLevelOfferButtonState(true);
    if (GUIOfferButton* b = guiLevelOfferButton.Get()) {
        // Owner and action name together identify the countdown. GUIOfferButton asks for it again
        // on each LateUpdate, so it can be set after the button is enabled. If no gameplay manager
        // was found, the owner is empty and the button treats the timer as not running.
        b->currentActionOwner = Ref<Component>(gameManager.Get());
        b->currentAction = "LevelSaleTimer";
    }
    if (Button* button = levelOfferButton.Get()) {
        // Old listeners are dropped first; otherwise a second offer would open the window once for
        // each offer set so far.
        button->onClick.RemoveAllListeners();
        Ref<GUIManager> self(this);
        // Level and discount are copied into the listener, so the button keeps offering these
        // values until this method is called again or the listeners are removed.
        button->onClick.AddListener([self, levelIndex, discount] {
            if (GUIManager* g = self.Get()) g->OpenLevelOfferWindow(false, levelIndex, discount);
        });
    }
}

void GUIManager::SetLevelOfferButtonState(bool active) {
    if (GUIOfferButton* b = guiLevelOfferButton.Get()) b->SetEnabled(active);
}

// Ends an offer: the countdown component is disabled and a click no longer opens the window.
void GUIManager::RemoveLevelOfferButtonListeners() {
    SetLevelOfferButtonState(false);
    if (Button* button = levelOfferButton.Get()) button->onClick.RemoveAllListeners();
}

void GUIManager::OpenLevelMapWindow() {
    HideGUI(false);
    EnablePanel(levelMapWindow, true);
    if (Translate* t = translate.Get()) t->TranslateLevelMap();
}

void GUIManager::CloseLevelMapWindow() {
    DisablePanel(levelMapWindow, false);
    Orlo::Sdk::clickBtnToAd();
}

void GUIManager::OpenCarDetailsWindow() {
    HideGUI(false);
    // Movement is not stopped for this window, unlike for the level map.
    EnablePanel(carDetailsWindow, false);
    if (Translate* t = translate.Get()) t->TranslateCarDetails();
}

void GUIManager::CloseCarDetailWindow() { DisablePanel(carDetailsWindow, false); }

void GUIManager::OpenLink(const std::string& link) { Device::OpenURL(link); }

void GUIManager::ShowTutorialWindow(const std::string& text, float pause) {
    StartCoroutine(TutorialWindowAfter(text, pause));
}

// The text is taken by value because the routine resumes after the pause, when the caller's string
// may be gone.
Routine GUIManager::TutorialWindowAfter(std::string text, float pause) {
    co_await WaitForSeconds{pause};
    HideGUI(false);
    if (GameObject* w = tutorialWindow.Get()) w->SetActive(true);
    // ShowWindow starts the auto-close clock and connects the OK button, so the time counts from
    // here and not from the request.
    if (GUITutorialWindow* controller = guiTutorialWindow.Get()) controller->ShowWindow();
    WriteText(tutorialText, text);
    if (Translate* t = translate.Get()) t->TranslateMessageWindow();
}

void GUIManager::HideTutorialWindow() {
    ShowGUI();
    if (GameObject* w = tutorialWindow.Get()) w->SetActive(false);
}

// Touch controls and movement are left as they are, so the player can carry out the task while the
// strip is shown.
void GUIManager::ShowTutorialTask(const std::string& text) {
    EnablePanel(taskPanel, false);
    WriteText(taskText, text);
}

void GUIManager::HideTutorialTask() { DisablePanel(taskPanel, false); }

void GUIManager::PlayMoneyAnimation() { StartCoroutine(Pulse(moneyAnimation)); }
void GUIManager::PlayMedicAnimation() { StartCoroutine(Pulse(medicAnimation)); }

// Plays the animation and then sets the scale back to 1, so that one run cannot leave the widget
// enlarged or shrunk for the next.
Routine GUIManager::Pulse(Ref<UIAnimation> animation) {
    UIAnimation* a = animation.Get();
    if (!a) co_return;
    a->Play();
    // The extra 0.1 s lets the animation finish before the scale is reset; a 0.5 s animation is
    // reset after 0.6 s.
    co_await WaitForSeconds{a->duration + 0.1f};
    // The reference is read again because the widget may have been destroyed during the wait.
    if (UIAnimation* again = animation.Get()) again->transform()->SetLocalScale({1, 1, 1});
}

// The strings are separate from the C++ names, so renaming a member does not rename its entry.
// Movement, LoadScene and the coroutines are not registered.
EMBERLINE_REGISTER(GUIManager, platform::Behaviour) {
    t.Field("panels", &GUIManager::panels)
        .Field("playerControls", &GUIManager::playerControls)
        .Field("controlJoystick", &GUIManager::controlJoystick)
        .Field("controlLookpad", &GUIManager::controlLookpad)
        .Field("itemsShortcuts", &GUIManager::itemsShortcuts)
        .Field("playerHUD", &GUIManager::playerHUD)
        .Field("totalAmmoText", &GUIManager::totalAmmoText)
        .Field("ammoLeftText", &GUIManager::ammoLeftText)
        .Field("moneyAnimation", &GUIManager::moneyAnimation)
        .Field("medicAnimation", &GUIManager::medicAnimation)
        .Field("taskPanel", &GUIManager::taskPanel)
        .Field("taskText", &GUIManager::taskText)
        .Field("tutorialWindow", &GUIManager::tutorialWindow)
        .Field("tutorialText", &GUIManager::tutorialText)
        .Field("guiTutorialWindow", &GUIManager::guiTutorialWindow)
        .Field("gameMenu", &GUIManager::gameMenu)
        .Field("messageWindow", &GUIManager::messageWindow)
        .Field("messageWindowText", &GUIManager::messageWindowText)
        .Field("deadWindow", &GUIManager::deadWindow)
        .Field("modalWindowText", &GUIManager::modalWindowText)
        .Field("levelShopWindow", &GUIManager::levelShopWindow)
        .Field("levelShopCollector", &GUIManager::levelShopCollector)
        .Field("levelMapWindow", &GUIManager::levelMapWindow)
        .Field("carDetailsWindow", &GUIManager::carDetailsWindow)
        .Field("levelOfferButton", &GUIManager::levelOfferButton)
        .Field("guiLevelOfferButton", &GUIManager::guiLevelOfferButton)
        .Field("tempAmmoInPack", &GUIManager::tempAmmoInPack)
        .Field("tempAmmoInMag", &GUIManager::tempAmmoInMag)
        .Field("showAmmoText", &GUIManager::showAmmoText)
        .Field("showButtons", &GUIManager::showButtons)
        .Field("showShopButton", &GUIManager::showShopButton)
        .Field("loadingScene", &GUIManager::loadingScene)
        .Field("translate", &GUIManager::translate)
        .Field("gameManager", &GUIManager::gameManager)
        .Field("playerController", &GUIManager::playerController)
        .Field("adManager", &GUIManager::adManager)
        .Method("ShowAmmo", &GUIManager::ShowAmmo)
        .Method("ShowGUI", &GUIManager::ShowGUI)
        .Method("HideGUI", &GUIManager::HideGUI)
        .Method("ShowHUD", &GUIManager::ShowHUD)
        .Method("HideHUD", &GUIManager::HideHUD)
        .Method("SwitchControl", &GUIManager::SwitchControl)
        .Method("IsPanelOpened", &GUIManager::IsPanelOpened)
        .Method("EnablePanel", &GUIManager::EnablePanel)
        .Method("DisablePanel", &GUIManager::DisablePanel)
        .Method("OpenMenu", &GUIManager::OpenMenu)
        .Method("CloseMenu", &GUIManager::CloseMenu)
        .Method("OpenDeadWindow", &GUIManager::OpenDeadWindow)
        .Method("CloseDeadWindow", &GUIManager::CloseDeadWindow)
        .Method("OpenMessageWindow", &GUIManager::OpenMessageWindow)
        .Method("CloseMessageWindow", &GUIManager::CloseMessageWindow)
        .Method("ExitToMainMenu", &GUIManager::ExitToMainMenu)
        .Method("RestartGame", &GUIManager::RestartGame)
        .Method("RestartGameScene", &GUIManager::RestartGameScene)
        .Method("OpenLevelOfferWindow", &GUIManager::OpenLevelOfferWindow)
        .Method("CloseLevelOfferWindow", &GUIManager::CloseLevelOfferWindow)
        .Method("SetLevelOfferButton", &GUIManager::SetLevelOfferButton)
        .Method("SetLevelOfferButtonState", &GUIManager::SetLevelOfferButtonState)
        .Method("RemoveLevelOfferButtonListeners", &GUIManager::RemoveLevelOfferButtonListeners)
        .Method("OpenLevelMapWindow", &GUIManager::OpenLevelMapWindow)
        .Method("CloseLevelMapWindow", &GUIManager::CloseLevelMapWindow)
        .Method("OpenCarDetailsWindow", &GUIManager::OpenCarDetailsWindow)
        .Method("CloseCarDetailWindow", &GUIManager::CloseCarDetailWindow)
        .Method("OpenLink", &GUIManager::OpenLink)
        .Method("ShowTutorialWindow", &GUIManager::ShowTutorialWindow)
        .Method("HideTutorialWindow", &GUIManager::HideTutorialWindow)
        .Method("ShowTutorialTask", &GUIManager::ShowTutorialTask)
        .Method("HideTutorialTask", &GUIManager::HideTutorialTask)
        .Method("PlayMoneyAnimation", &GUIManager::PlayMoneyAnimation)
        .Method("PlayMedicAnimation", &GUIManager::PlayMedicAnimation);
}

}  // namespace game
