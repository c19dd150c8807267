/*
 * Runs the shop row of one owned weapon. Start takes the controller from the weapon's item, fills
 * in the row and connects the two buttons to Use and BuyMag; LateUpdate then refreshes the price
 * label and both buttons. BuyMag adds ammunition to the controller and takes the money, while Use
 * assigns the weapon to its shortcut and has the shop rebuild its list. The entry must be set
 * before Start, since the controller is looked up just there.
 */
#include "items/GUIInventoryWeaponCollector.h"

#include "combat/ArmControllerScript.h"
#include "core/GameplayManager.h"
#include "items/GUIInventoryShop.h"
#include "items/ItemNames.h"
#include "items/ShopRows.h"
#include "localization/MultiLanguages.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace game {

int GUIInventoryWeaponCollector::UnitPrice() const {
    const ItemData* item = weaponItem ? weaponItem->item.Get() : nullptr;
    // A row without an item costs 0, so the money test alone would let it pass; the missing
    // controller is what keeps the ammunition button off.
    return item ? item->priceUnit : 0;
}

int GUIInventoryWeaponCollector::ItemID() const {
    const ItemData* item = weaponItem ? weaponItem->item.Get() : nullptr;
    return item ? item->itemID : -1;
}

void GUIInventoryWeaponCollector::Start() {
    playerInventory = FindObjectOfType<PlayerInventory>();
    gameManager = FindObjectOfType<GameplayManager>();
    inventoryShop = FindObjectOfType<GUIInventoryShop>();
    ItemData* item = weaponItem ? weaponItem->item.Get() : nullptr;
    weaponController = item ? item->GetComponent<ArmControllerScript>() : nullptr;
    ammoPrice = rows::Label(buyAmmoButton.Get());
    if (item) {
        if (Image* i = weaponImage.Get()) i->sprite = item->imageSprite;
        if (Text* t = weaponName.Get()) t->text = ShownItemName(item->itemName);
    }
    const ArmControllerScript* arm = weaponController.Get();
    // A missing controller takes the other branch, where WriteAmmo returns without writing.
    if (arm && arm->IsMeleeWeapon()) {
        if (Text* t = weaponAmmo.Get()) t->text.clear();
        // No ammunition line: the name sits in the middle of the row.
        if (Text* t = weaponName.Get()) {
            Vec3 p = t->transform()->localPosition();
            p.y = 0;
            t->transform()->SetLocalPosition(p);
        }
    } else {
        WriteAmmo();
    }
    transform()->SetLocalScale({1, 1, 1});
    // Both handlers share this Ref and check it on each press, since a rebuild of the list
    // replaces its rows.
    Ref<GUIInventoryWeaponCollector> self(this);
    if (Button* b = useButton.Get()) {
        if (Text* label = rows::Label(b->gameObject())) label->text = MultiLanguages::SHOP_USE();
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (GUIInventoryWeaponCollector* row = self.Get()) row->Use();
        });
    }
    if (GameObject* o = buyAmmoButton.Get()) buyButton = o->GetComponent<Button>();
    if (Button* b = buyButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (GUIInventoryWeaponCollector* row = self.Get()) row->BuyMag();
        });
    }
}

// The magazine comes first and the reserve second: 7 loaded and 30 in reserve read "7 / 30".
// LateUpdate does not call this, so the line changes at Start and after a purchase.
void GUIInventoryWeaponCollector::WriteAmmo() {
    const ArmControllerScript* arm = weaponController.Get();
    Text* t = weaponAmmo.Get();
    if (!arm || !t) return;
    std::string line = std::to_string(arm->currentAmmoInMag) + " / " + std::to_string(arm->currentAmmoInPack);
    if (t->text != line) t->text = std::move(line);
}

void GUIInventoryWeaponCollector::LateUpdate() {
    const GameplayManager* gm = gameManager.Get();
    const ArmControllerScript* arm = weaponController.Get();
    Button* mag = buyButton.Get();
    if (gm && gm->playerMoney >= UnitPrice()) {
        // Loaded rounds count towards the limit. With maxAmmoInPack 90, 60 in reserve and 30
        // loaded make 90 and leave no room, while 29 loaded make 89 and still allow a purchase.
        // Melee weapons and rows without a controller never have room.
        const bool room =
            arm && !arm->IsMeleeWeapon() && arm->currentAmmoInPack + arm->currentAmmoInMag < arm->maxAmmoInPack;
        if (Text* label = ammoPrice.Get()) {
            if (room) {
                // The label is written only when it changes: no new string in a quiet frame.
                const std::string price = "$" + std::to_string(UnitPrice());
                if (label->text != price) label->text = price;
            } else if (label->text != kFullLabel) {
                label->text = kFullLabel;
            }
        }
        if (mag) mag->interactable = room;
    } else if (mag) {
        // Too little money turns the button off but leaves the label's text unchanged.
        mag->interactable = false;
    }
    if (Button* use = useButton.Get()) {
        const ItemData* item = weaponItem ? weaponItem->item.Get() : nullptr;
        const PlayerInventory* inventory = playerInventory.Get();
        // Off while this weapon's entry already holds its own shortcut slot, as pressing it would
        // change nothing there.
        use->interactable =
            item && inventory && inventory->GetItemByShortCutIndex(item->availableShortcut) != weaponItem;
    }
}

void GUIInventoryWeaponCollector::Use() {
    PlayerInventory* inventory = playerInventory.Get();
    ItemData* item = weaponItem ? weaponItem->item.Get() : nullptr;
    if (!inventory || !item) return;
    inventory->SetShortcutItem(item, item->availableShortcut);
    // The rebuild clears the list this row belongs to, so it comes last and nothing of the row is
    // used after it.
    if (GUIInventoryShop* list = inventoryShop.Get()) list->UpdateInventoryShop();
}

void GUIInventoryWeaponCollector::BuyMag() {
    ArmControllerScript* arm = weaponController.Get();
    GameplayManager* gm = gameManager.Get();
    // Only what the button allows: money for it and room in the reserve.
    if (!arm || !gm || arm->IsMeleeWeapon() || gm->playerMoney < UnitPrice() ||
        arm->currentAmmoInPack + arm->currentAmmoInMag >= arm->maxAmmoInPack)
        return;
    // One call buys one magazine. The ammunition is added before WriteAmmo runs, so the row shows
    // the new amounts.
    arm->AddMag(1);
    gm->RemoveMoney(UnitPrice());
    WriteAmmo();
}

EMBERLINE_REGISTER(GUIInventoryWeaponCollector, platform::Behaviour) {
    t.Field("weaponImage", &GUIInventoryWeaponCollector::weaponImage)
        .Field("weaponName", &GUIInventoryWeaponCollector::weaponName)
        .Field("weaponAmmo", &GUIInventoryWeaponCollector::weaponAmmo)
        .Field("useButton", &GUIInventoryWeaponCollector::useButton)
        .Field("buyAmmoButton", &GUIInventoryWeaponCollector::buyAmmoButton)
        .Field("buyButton", &GUIInventoryWeaponCollector::buyButton)
        .Field("ammoPrice", &GUIInventoryWeaponCollector::ammoPrice)
        .Field("weaponController", &GUIInventoryWeaponCollector::weaponController)
        .Field("playerInventory", &GUIInventoryWeaponCollector::playerInventory)
        .Field("gameManager", &GUIInventoryWeaponCollector::gameManager)
        .Field("inventoryShop", &GUIInventoryWeaponCollector::inventoryShop)
        .Property("itemID", &GUIInventoryWeaponCollector::ItemID)
        .Method("Use", &GUIInventoryWeaponCollector::Use)
        .Method("BuyMag", &GUIInventoryWeaponCollector::BuyMag);
}

}  // namespace game
