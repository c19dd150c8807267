#pragma once
// What the player owns (itemsList) and what the weapon shop may offer
// (shopList), both over the catalogue's own records. Ownership, purchases
// and slot assignments live in the store; the lists are rebuilt from it at
// every scene start.
#include <memory>
#include <vector>

#include "items/ItemCollector.h"
#include "items/ItemDataPackage.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class ArmControllerScript;
class FP_SwitchWeapon;
class ItemManager;

class PlayerInventory : public platform::Behaviour {
public:
    using Entry = std::shared_ptr<ItemCollector>;

    std::vector<ItemDataPackage> starterItems;  // owned from the first start (scene)
    std::vector<Entry> itemsList;               // owned entries
    std::vector<Entry> shopList;                // one entry per catalogue item
    platform::Ref<ItemManager> itemManager;
    platform::Ref<FP_SwitchWeapon> switchWeapon;
    platform::Ref<ArmControllerScript> weapon;  // the controller last initialised at start-up
    int updateCount = 0;                        // bumped after every change of the lists
    bool isReady = false;                       // the start-up has run

    void Awake() override;
    void OnEnable() override;

    // Builds the entry of one catalogue record, loads a weapon's saved ammunition
    // and decides ownership and slot; false when the record is not in the catalogue.
    bool AddStartItem(ItemData* item);
    // Records a purchase: a new owned entry on `shortcut`, the shop entry owned.
    bool AddItem(ItemData* item, int shortcut);
    // Puts the owned item on a slot (freeing it from others) and into the hands.
    void SetShortcutItem(ItemData* item, int shortcut);
    // Lookups; null when nothing matches.
    Entry GetItem(int index) const;
    Entry GetItemByItemID(int itemID) const;
    Entry GetItemByShortCutIndex(int index) const;

    // The same by item id, on the item's own slot (console and scene bindings).
    bool AddItemByID(int itemID);
    void SetShortcutItemByID(int itemID);

    // Console views of the lists (item ids in list order).
    std::vector<int> OwnedIds() const;
    std::vector<int> ShopIds() const;
    std::vector<int> OwnedShortcuts() const;
    std::vector<int> OwnedCounts() const;

private:
    bool started_ = false;
};

}  // namespace game
