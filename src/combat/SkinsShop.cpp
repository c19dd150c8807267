/*
 * Offers the skins window while the player stands in a trigger zone. Entering the zone raises
 * showShopButton and binds the HUD button to OpenShop; leaving lowers it again. OpenShop and
 * CloseShop swap the HUD for the window, and isShoping tells the trigger handlers not to bring the
 * HUD back over an open window.
 */
#include "combat/SkinsShop.h"

#include "localization/Translate.h"
#include "loot/PickupCommon.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

void SkinsShop::Start() {
    guiManager = FindObjectOfType<GUIManager>();
    translate = FindObjectOfType<Translate>();
    tutorialManager_ = FindObjectOfType<TutorialManager>();
    shopAnimator = shopObject;
    if (GUIManager* gui = guiManager.Get()) {
        gui->DisablePanel(shopAnimator, false);
        gui->showShopButton = false;
    }
}

void SkinsShop::OnTriggerEnter(Collider& other) {
    if (!PickupCommon::IsPlayer(other) || (tutorialManager_ && tutorialManager_->IsTutorial())) return;
    GUIManager* gui = guiManager.Get();
    if (!gui) return;
    gui->showShopButton = true;
    if (Button* b = shopButton.Get()) {
        // Every entry binds the button anew, so old listeners go first; otherwise one click would
        // open the shop once per visit.
        b->onClick.RemoveAllListeners();
        // The listener holds a Ref and resolves it at the click, so a shop that no longer resolves
        // is skipped.
        Ref<SkinsShop> self = this;
        b->onClick.AddListener([self] {
            if (SkinsShop* shop = self.Get()) shop->OpenShop();
        });
    }
    if (!isShoping) gui->ShowGUI();
}

void SkinsShop::OnTriggerExit(Collider& other) {
    if (!PickupCommon::IsPlayer(other)) return;
    GUIManager* gui = guiManager.Get();
    if (!gui) return;
    gui->showShopButton = false;
    if (!isShoping) gui->ShowGUI();
}

void SkinsShop::OpenShop() {
    if (GUIManager* gui = guiManager.Get()) {
        gui->HideGUI(false);
        gui->EnablePanel(shopAnimator, false);
    }
    isShoping = true;
    // The window's texts are translated on each opening, so they follow the current language.
    if (Translate* t = translate.Get()) t->TranslateSkinsShop();
}

void SkinsShop::CloseShop() {
    if (GUIManager* gui = guiManager.Get()) gui->DisablePanel(shopAnimator, false);
    isShoping = false;
}

EMBERLINE_REGISTER(SkinsShop, platform::Behaviour) {
    t.Field("shopButton", &SkinsShop::shopButton)
        .Field("shopObject", &SkinsShop::shopObject)
        .Field("isShoping", &SkinsShop::isShoping)
        .Field("shopAnimator", &SkinsShop::shopAnimator)
        .Field("guiManager", &SkinsShop::guiManager)
        .Field("translate", &SkinsShop::translate)
        .Method("OpenShop", &SkinsShop::OpenShop)
        .Method("CloseShop", &SkinsShop::CloseShop);
}

}  // namespace game
