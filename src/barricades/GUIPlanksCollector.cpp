/*
 * Fills one shop row with its plank kind's icon and texts once, in Start, then keeps just the two
 * buttons current in LateUpdate. plankID picks the entry of PlankManager's list and has to be set
 * before Start, because the texts and the tap handlers are not redone later. A tap changes
 * PlankManager, not the row; the row reads ownership, choice and money back on its next
 * LateUpdate.
 */
#include "barricades/GUIPlanksCollector.h"

#include <string>

#include "barricades/PlankManager.h"
#include "core/BalanceSettings.h"
#include "core/GameplayManager.h"
#include "localization/MultiLanguages.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace game {

namespace {
// LateUpdate calls this every frame, so SetActive runs only when the state really changes. A null
// button is skipped.
void Show(Button* b, bool on) {
    if (b && b->gameObject()->activeSelf() != on) b->gameObject()->SetActive(on);
}
void Write(const Ref<Text>& t, const std::string& text) {
    if (Text* w = t.Get()) w->text = text;
}
}  // namespace

void GUIPlanksCollector::Start() {
    gameManager = FindObjectOfType<GameplayManager>();
    plankManager = FindObjectOfType<PlankManager>();
    transform()->SetLocalScale({1, 1, 1});
    PlankManager* manager = plankManager.Get();
    // A plankID outside the list leaves the row's texts and handlers as they are; LateUpdate makes
    // the same check.
    if (!manager || plankID < 0 || static_cast<size_t>(plankID) >= manager->planks.size()) return;
    const PlankManager::Planks& kind = manager->planks[static_cast<size_t>(plankID)];
    if (Image* i = iconImage.Get()) i->sprite = kind.image;
    Write(nameText, kind.name);
    Write(priceText, "$" + std::to_string(kind.price));
    // Column 0 is the value PlankDamage::Start takes as a nailed plank's health, so the row shows
    // the real strength.
    Write(healthText,
          MultiLanguages::PLANK_HEALTH() + " " + std::to_string(BalanceSettings::GetPlanksSettings(plankID, 0)));
    Write(buyText, MultiLanguages::PLANK_BUY());
    Write(useText, MultiLanguages::PLANK_USE());
    const int id = plankID;
    if (Button* b = upgradeButton.Get()) {
        b->onClick.RemoveAllListeners();
        // The handler holds the manager's handle and a copy of the id, not the row, and does
        // nothing once the manager is gone.
        b->onClick.AddListener([manager = plankManager, id] {
            if (PlankManager* m = manager.Get()) m->BuyPlank(id);
        });
    }
    if (Button* b = useButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([manager = plankManager, id] {
            if (PlankManager* m = manager.Get()) m->SetCurrentPlank(id);
        });
    }
}

void GUIPlanksCollector::LateUpdate() {
    const PlankManager* manager = plankManager.Get();
    const GameplayManager* gm = gameManager.Get();
    if (!manager || !gm || plankID < 0 || static_cast<size_t>(plankID) >= manager->planks.size()) return;
    const PlankManager::Planks& kind = manager->planks[static_cast<size_t>(plankID)];
    Button* buy = upgradeButton.Get();
    Button* use = useButton.Get();
    // The same limit as in PlankManager::BuyPlank: with a price of 50, 50 in hand is enough and 49
    // is not.
    if (buy) buy->interactable = gm->playerMoney >= kind.price;
    if (use) use->interactable = manager->currentPlankID != plankID;
    // Exactly one of the two buttons shows. BuyPlank also selects the kind, so after a purchase
    // the use button appears already greyed out.
    Show(buy, !kind.isBuying);
    Show(use, kind.isBuying);
}

EMBERLINE_REGISTER(GUIPlanksCollector, platform::Behaviour) {
    t.Field("iconImage", &GUIPlanksCollector::iconImage)
        .Field("nameText", &GUIPlanksCollector::nameText)
        .Field("healthText", &GUIPlanksCollector::healthText)
        .Field("upgradeButton", &GUIPlanksCollector::upgradeButton)
        .Field("useButton", &GUIPlanksCollector::useButton)
        .Field("priceText", &GUIPlanksCollector::priceText)
        .Field("buyText", &GUIPlanksCollector::buyText)
        .Field("useText", &GUIPlanksCollector::useText)
        .Field("plankID", &GUIPlanksCollector::plankID)
        .Field("plankManager", &GUIPlanksCollector::plankManager)
        .Field("gameManager", &GUIPlanksCollector::gameManager);
}

}  // namespace game
