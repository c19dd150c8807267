/*
 * Runs one purchasable tile from set-up to sale. GUIWeaponShop assigns weaponItem before it
 * activates the tile, so Start can fill in the icon, name and price and bind the button to Buy.
 * LateUpdate keeps the button in step with the player's money, and Buy repeats that test before it
 * touches the inventory. The entry in weaponItem is the very object held in PlayerInventory's
 * shopList, which is how the tile learns that its item has been sold.
 */
#include "items/GUIShopWeaponCollector.h"

#include "core/GameplayManager.h"
#include "core/TutorialHooks.h"
#include "items/GUIInventoryShop.h"
#include "items/GUIWeaponShop.h"
#include "items/ItemNames.h"
#include "items/ShopRows.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdvertismentManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

// A tile without an entry, or whose entry has no record, costs 0, so Start and LateUpdate can call
// this without testing for an item.
int GUIShopWeaponCollector::Price() const {
    const ItemData* item = weaponItem ? weaponItem->item.Get() : nullptr;
    return item ? item->priceItem : 0;
}

int GUIShopWeaponCollector::ItemID() const {
    const ItemData* item = weaponItem ? weaponItem->item.Get() : nullptr;
    return item ? item->itemID : -1;
}

void GUIShopWeaponCollector::Start() {
    playerInventory = FindObjectOfType<PlayerInventory>();
    gameManager = FindObjectOfType<GameplayManager>();
    adManager = FindObjectOfType<AdvertismentManager>();
    tutorialManager_ = tutorial::Find();
    weaponShop = FindObjectOfType<GUIWeaponShop>();
    inventoryShop = FindObjectOfType<GUIInventoryShop>();
    if (const ItemData* item = weaponItem ? weaponItem->item.Get() : nullptr) {
        if (Image* i = weaponImage.Get()) i->sprite = item->imageSprite;
        if (Text* t = weaponName.Get()) t->text = ShownItemName(item->itemName);
    }
    // The label has to be found before the price is written to it; the text is built once, so a
    // price changed later shows only on a newly made tile.
    weaponPrice = rows::Label(button.Get());
    if (Text* t = weaponPrice.Get()) t->text = "$" + std::to_string(Price());
    transform()->SetLocalScale({1, 1, 1});
    if (GameObject* b = button.Get()) buyButton = b->GetComponent<Button>();
    if (Button* b = buyButton.Get()) {
        // Listeners already on the button are dropped first, so that one press runs Buy once.
        b->onClick.RemoveAllListeners();
        // The callback holds a Ref and resolves it at the press, so a press does nothing when the
        // Ref no longer yields a tile.
        Ref<GUIShopWeaponCollector> self(this);
        b->onClick.AddListener([self] {
            if (GUIShopWeaponCollector* tile = self.Get()) tile->Buy();
        });
    }
}

void GUIShopWeaponCollector::LateUpdate() {
    const GameplayManager* gm = gameManager.Get();
    // Exact money is enough: at a price of 500 the button is off with 499 and on with 500. Without
    // a GameplayManager it stays off.
    if (Button* b = buyButton.Get()) b->interactable = gm && gm->playerMoney >= Price();
}

void GUIShopWeaponCollector::Buy() {
    PlayerInventory* inventory = playerInventory.Get();
    GameplayManager* gm = gameManager.Get();
    ItemData* item = weaponItem ? weaponItem->item.Get() : nullptr;
    // The button is pressable only when the player could pay after the last
    // frame; a call from elsewhere must not run the balance below zero.
    if (!inventory || !gm || !item || weaponItem->isBuying || gm->playerMoney < item->priceItem) return;
    // AddItem marks the shop entry as owned, which is this tile's weaponItem, so a second call of
    // Buy stops at the isBuying test above.
    inventory->AddItem(item, item->availableShortcut);
    gm->RemoveMoney(item->priceItem);
    tutorial::AdvanceAt(tutorialManager_, 13);
    // AddItem has to come first, because SetShortcutItem looks for the item among the owned
    // entries.
    inventory->SetShortcutItem(item, item->availableShortcut);
    // The lists are rebuilt last, when ownership and money are settled; the offers rebuild also
    // clears the row this tile belongs to.
    if (GUIWeaponShop* offers = weaponShop.Get()) offers->UpdateWeaponShop();
    if (GUIInventoryShop* owned = inventoryShop.Get()) owned->UpdateInventoryShop();
}

EMBERLINE_REGISTER(GUIShopWeaponCollector, platform::Behaviour) {
    t.Field("weaponImage", &GUIShopWeaponCollector::weaponImage)
        .Field("weaponName", &GUIShopWeaponCollector::weaponName)
        .Field("button", &GUIShopWeaponCollector::button)
        .Field("buyButton", &GUIShopWeaponCollector::buyButton)
        .Field("weaponPrice", &GUIShopWeaponCollector::weaponPrice)
        .Field("playerInventory", &GUIShopWeaponCollector::playerInventory)
        .Field("gameManager", &GUIShopWeaponCollector::gameManager)
        .Field("adManager", &GUIShopWeaponCollector::adManager)
        .Field("weaponShop", &GUIShopWeaponCollector::weaponShop)
        .Field("inventoryShop", &GUIShopWeaponCollector::inventoryShop)
        .Property("itemID", &GUIShopWeaponCollector::ItemID)
        .Method("Buy", &GUIShopWeaponCollector::Buy);
}

}  // namespace game
