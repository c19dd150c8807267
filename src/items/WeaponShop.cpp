/*
 * Ties a trigger zone to a shop window through the on-screen button. Start looks up the shared
 * managers and puts the window and the button flag into their closed state. Entering the zone
 * raises the flag and points the button at OpenShop; leaving lowers it again. OpenShop and
 * CloseShop switch the window and keep isShoping in step with it, and the trigger handlers read
 * that field to decide whether the GUI may be shown again. Entering, opening and closing also
 * report tutorial steps 11, 12 and 14.
 */
#include "items/WeaponShop.h"

#include "core/TutorialHooks.h"
#include "localization/MultiLanguages.h"
#include "localization/Translate.h"
#include "platform/anim/Animator.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/OrloSdk.h"
#include "ui/GUIManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

// Fills the references that the other methods depend on, so it has to run before any trigger or
// button call. Each lookup may come back empty, which is why every later use goes through Get()
// and a null check. The references to the GUI manager and the translator are overwritten here,
// whatever value they held before.
void WeaponShop::Start() {
    guiManager = FindObjectOfType<GUIManager>();
    translate = FindObjectOfType<Translate>();
    tutorialManager_ = tutorial::Find();
    // Without a window object shopAnimator keeps the value it already had; with one, it takes
    // whatever the lookup on that object returns.
    if (GameObject* o = shopObject.Get()) shopAnimator = o->GetComponent<Animator>();
    // The caption is read once, in the language current at this moment. A later language change
    // does not reach it through this method.
    if (Button* b = shopButton.Get())
        if (Text* label = b->GetComponentInChildren<Text>(true)) label->text = MultiLanguages::SHOP();
    if (GUIManager* gui = guiManager.Get()) {
        // The window starts closed and the button flag lowered, matching isShoping's default of
        // false. The flag is raised again only when the player enters the zone.
        gui->DisablePanel(shopObject, false);
        gui->showShopButton = false;
    }
}

void WeaponShop::OnTriggerEnter(Collider& other) {
    // Other colliders, such as those of enemies or thrown objects, must not raise the button or
    // move the tutorial on, so everything without the Player tag is ignored.
    if (!other.gameObject()->CompareTag("Player")) return;
    tutorial::AdvanceAt(tutorialManager_, 11);
    GUIManager* gui = guiManager.Get();
    if (gui) gui->showShopButton = true;
    if (Button* b = shopButton.Get()) {
        // The old listeners go first because this runs on every entry. Without it a third visit
        // would leave three listeners on the button, and one click would call OpenShop three
        // times. It also drops listeners that other code added to the same button, so the last
        // zone entered owns the click.
        b->onClick.RemoveAllListeners();
        // The listener is stored in the button and may outlive this shop. It therefore captures a
        // Ref rather than a raw this, and looks the shop up again at click time; if the shop is
        // gone, the click does nothing.
        Ref<WeaponShop> self(this);
        b->onClick.AddListener([self] {
            if (WeaponShop* shop = self.Get()) shop->OpenShop();
        });
    }
    // The flag has been set by now, so ShowGUI runs with the new value. While the window is open
    // the call is skipped, so that the GUI hidden by OpenShop does not come back over it.
    if (gui && !isShoping) gui->ShowGUI();
}

// Leaving does not close the window: if the player walks out while shopping, only the button flag
// drops and isShoping stays true until CloseShop. The button's listener is also left in place, to
// be replaced on the next entry.
void WeaponShop::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    GUIManager* gui = guiManager.Get();
    if (!gui) return;
    gui->showShopButton = false;
    if (!isShoping) gui->ShowGUI();
}

// Runs from the button's listener and can also be called by its registered name. The GUI is hidden
// before the window is enabled, and the state change and tutorial step happen even when no GUI
// manager was found.
void WeaponShop::OpenShop() {
    if (GUIManager* gui = guiManager.Get()) {
        gui->HideGUI(false);
        gui->EnablePanel(shopObject, false);  // the player may still walk while shopping
    }
    isShoping = true;
    tutorial::AdvanceAt(tutorialManager_, 12);
    // Comes after the window has been enabled, and is skipped when the scene has no translator.
    if (Translate* t = translate.Get()) t->TranslateShop();
}

// Undoes the window half of OpenShop: it disables the panel and clears isShoping, so the next
// trigger event may call ShowGUI again. The button flag is left as the trigger handlers last set
// it. The SDK call comes last, once the shop's own state is already closed.
void WeaponShop::CloseShop() {
    if (GUIManager* gui = guiManager.Get()) gui->DisablePanel(shopObject, false);
    isShoping = false;
    tutorial::AdvanceAt(tutorialManager_, 14);
    Orlo::Sdk::clickBtnToAd();
}

// Publishes the fields and the two window methods under string names. The strings are separate
// from the C++ identifiers, so renaming a member does not rename its entry, and anything that
// refers to the old string keeps depending on it. The spelling "isShoping" is therefore part of
// the interface. tutorialManager_ is not listed, since Start finds it by itself.
EMBERLINE_REGISTER(WeaponShop, platform::Behaviour) {
    t.Field("shopButton", &WeaponShop::shopButton)
        .Field("shopObject", &WeaponShop::shopObject)
        .Field("isShoping", &WeaponShop::isShoping)
        .Field("shopAnimator", &WeaponShop::shopAnimator)
        .Field("guiManager", &WeaponShop::guiManager)
        .Field("translate", &WeaponShop::translate)
        .Method("OpenShop", &WeaponShop::OpenShop)
        .Method("CloseShop", &WeaponShop::CloseShop);
}

}  // namespace game
