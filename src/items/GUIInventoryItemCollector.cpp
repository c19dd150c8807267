/*
 * Runs one shop row for an item bought by the piece. Start fills in the icon, name and count and
 * connects the button to Buy; LateUpdate then derives the price label and the button's state from
 * the player's money and the entry's count. Buy raises that count, saves it and takes the money.
 * The entry must be set before Start, because the icon and name are filled in just there.
 */
#include "items/GUIInventoryItemCollector.h"

#include <string>

#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "items/ItemNames.h"
#include "items/ShopRows.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace game {

int GUIInventoryItemCollector::ItemID() const {
    const ItemData* item = inventoryItem ? inventoryItem->item.Get() : nullptr;
    return item ? item->itemID : -1;
}

void GUIInventoryItemCollector::Start() {
    gameManager = FindObjectOfType<GameplayManager>();
    itemPrice = rows::Label(button.Get());
    if (const ItemData* item = inventoryItem ? inventoryItem->item.Get() : nullptr) {
        if (Image* i = itemImage.Get()) i->sprite = item->imageSprite;
        if (Text* t = itemName.Get()) t->text = ShownItemName(item->itemName);
        if (Text* t = itemCount.Get()) t->text = std::to_string(inventoryItem->count);
    }
    transform()->SetLocalScale({1, 1, 1});
    if (GameObject* o = button.Get()) buyButton = o->GetComponent<Button>();
    if (Button* b = buyButton.Get()) {
        // Clearing first keeps one press from buying twice. The handler holds a Ref instead of a
        // raw pointer, so it can check that the row still exists.
        b->onClick.RemoveAllListeners();
        Ref<GUIInventoryItemCollector> self(this);
        b->onClick.AddListener([self] {
            if (GUIInventoryItemCollector* row = self.Get()) row->Buy();
        });
    }
}

void GUIInventoryItemCollector::LateUpdate() {
    const GameplayManager* gm = gameManager.Get();
    const ItemData* item = inventoryItem ? inventoryItem->item.Get() : nullptr;
    Button* b = buyButton.Get();
    if (!item || !b) return;
    // Without enough money the button goes off and the label keeps its last text.
    if (!gm || gm->playerMoney < item->priceUnit) {
        b->interactable = false;
        return;
    }
    // With maxUnit 3 and a count of 2 there is room for one more; after that purchase 3 < 3 is
    // false, so the label turns to kFullLabel and the button goes off.
    const bool room = inventoryItem->count < item->maxUnit;
    if (Text* label = itemPrice.Get()) {
        if (room) {
            const std::string price = "$" + std::to_string(item->priceUnit);
            if (label->text != price) label->text = price;
        } else if (label->text != kFullLabel) {
            label->text = kFullLabel;
        }
    }
    b->interactable = room;
}

void GUIInventoryItemCollector::Buy() {
    GameplayManager* gm = gameManager.Get();
    const ItemData* item = inventoryItem ? inventoryItem->item.Get() : nullptr;
    // Repeats the tests of LateUpdate, because Buy is also registered as a method and can be
    // called without the button.
    if (!gm || !item || gm->playerMoney < item->priceUnit || inventoryItem->count >= item->maxUnit) return;
    inventoryItem->count += 1;
    // The count is raised before it is stored, so the saved number includes the new piece.
    GameStore::SetInt(keys::MedicBagCount, inventoryItem->count);
    gm->RemoveMoney(item->priceUnit);
    if (Text* t = itemCount.Get()) t->text = std::to_string(inventoryItem->count);
}

EMBERLINE_REGISTER(GUIInventoryItemCollector, platform::Behaviour) {
    t.Field("itemImage", &GUIInventoryItemCollector::itemImage)
        .Field("itemName", &GUIInventoryItemCollector::itemName)
        .Field("itemCount", &GUIInventoryItemCollector::itemCount)
        .Field("button", &GUIInventoryItemCollector::button)
        .Field("buyButton", &GUIInventoryItemCollector::buyButton)
        .Field("itemPrice", &GUIInventoryItemCollector::itemPrice)
        .Field("gameManager", &GUIInventoryItemCollector::gameManager)
        .Property("itemID", &GUIInventoryItemCollector::ItemID)
        .Method("Buy", &GUIInventoryItemCollector::Buy);
}

}  // namespace game
