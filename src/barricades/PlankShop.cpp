/*
 * Ties the player's presence in the shop zone to the HUD's shop button, and that button to the
 * shop window. The trigger methods raise and lower showShopButton on GUIManager, while OpenShop
 * and CloseShop switch the panel and keep isShoping. That flag stops the zone from bringing the
 * HUD back over an open window.
 */
#include "barricades/PlankShop.h"

#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "localization/Translate.h"
#include "platform/anim/Animator.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

void PlankShop::Start() {
    guiManager = FindObjectOfType<GUIManager>();
    translate = FindObjectOfType<Translate>();
    tutorialManager_ = FindObjectOfType<TutorialManager>();
    shopAnimator = shopObject ? shopObject->GetComponent<Animator>() : nullptr;
    if (GUIManager* gui = guiManager.Get()) {
        // The window starts closed and the button unoffered, whatever state the scene was saved
        // in.
        gui->DisablePanel(shopObject, false);
        gui->showShopButton = false;
    }
}

void PlankShop::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    // Leaves before the flag and the handler are touched, so a tutorial sees no change to the
    // button.
    if (tutorialManager_ && tutorialManager_->IsTutorial()) return;
    GUIManager* gui = guiManager.Get();
    if (!gui) return;
    gui->showShopButton = true;
    if (Button* b = shopButton.Get()) {
        // Clearing first leaves this shop as the sole listener, and repeated visits do not stack
        // up calls to OpenShop.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self = Ref<PlankShop>(this)] {
            if (PlankShop* s = self.Get()) s->OpenShop();
        });
    }
    if (!isShoping) gui->ShowGUI();
}

void PlankShop::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    GUIManager* gui = guiManager.Get();
    if (!gui) return;
    gui->showShopButton = false;
    // The flag is lowered even with the window open; only the redraw is held back.
    if (!isShoping) gui->ShowGUI();
}

void PlankShop::OpenShop() {
    GameStore::SetBool(keys::PlankShopIsOpen, true);
    if (GUIManager* gui = guiManager.Get()) {
        gui->HideGUI(false);
        gui->EnablePanel(shopObject, false);
    }
    isShoping = true;
    if (Translate* t = translate.Get()) t->TranslatePlankShop();
}

// Leaves showShopButton alone, since that follows whether the player is in the zone, not whether
// the window is open.
void PlankShop::CloseShop() {
    if (GUIManager* gui = guiManager.Get()) gui->DisablePanel(shopObject, false);
    isShoping = false;
}

EMBERLINE_REGISTER(PlankShop, platform::Behaviour) {
    t.Field("shopButton", &PlankShop::shopButton)
        .Field("shopObject", &PlankShop::shopObject)
        .Field("isShoping", &PlankShop::isShoping)
        .Field("shopAnimator", &PlankShop::shopAnimator)
        .Field("guiManager", &PlankShop::guiManager)
        .Field("translate", &PlankShop::translate)
        .Method("OpenShop", &PlankShop::OpenShop)
        .Method("CloseShop", &PlankShop::CloseShop);
}

}  // namespace game
