/*
 * Turns stored ownership into the two lists at start-up and keeps lists and store in step
 * afterwards. OnEnable passes each catalogue record to AddStartItem, which makes one entry, always
 * puts it in shopList and also in itemsList when the item is owned. A purchase then takes two
 * calls in order: AddItem creates the owned entry, and SetShortcutItem gives it the slot and hands
 * it to FP_SwitchWeapon. Entries are shared pointers, so a change made through one list or a shop
 * tile is seen by every other holder.
 */
#include "items/PlayerInventory.h"

#include <string>

#include "combat/ArmControllerScript.h"
#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "items/FP_SwitchWeapon.h"
#include "items/ItemManager.h"
#include "platform/core/Find.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

namespace {
constexpr int kAlwaysOnBarSlot = 6;  // a bought item on slot 6 sits there whatever the key says

// Store keys are a word followed directly by a number, an item id or a slot, so each item and each
// slot has its own key.
std::string Key(const char* word, int number) { return word + std::to_string(number); }
}  // namespace

void PlayerInventory::Awake() {
    itemManager = FindObjectOfType<ItemManager>();
    switchWeapon = FindObjectOfType<FP_SwitchWeapon>();
}

void PlayerInventory::OnEnable() {
    // The lists are filled once per object; enabling it again would append the whole catalogue a
    // second time.
    if (started_) return;
    started_ = true;
    // A second try, in case the lookup in Awake found no catalogue.
    if (!itemManager) itemManager = FindObjectOfType<ItemManager>();
    if (ItemManager* manager = itemManager.Get())
        for (const auto& record : manager->itemsList)
            if (record) AddStartItem(record.Get());
    isReady = true;
    // The catalogue indices set by AddStartItem are replaced by positions in the owned list: items
    // at catalogue places 0, 3 and 5 become 0, 1 and 2.
    for (size_t i = 0; i < itemsList.size(); ++i) itemsList[i]->inventoryIndex = static_cast<int>(i);
    ++updateCount;
}

bool PlayerInventory::AddStartItem(ItemData* item) {
    ItemManager* manager = itemManager.Get();
    if (!manager || !item) return false;
    // Resolves the argument to the catalogue's own record, which the pointer comparison with the
    // starter items below relies on.
    ItemData* record = manager->CloneItemData(item);
    if (!record) return false;
    const int id = record->itemID;
    const int catalogueIndex = manager->GetIndexByID(id);
    ArmControllerScript* controller = nullptr;
    if (!record->usableItem) {
        controller = record->GetComponent<ArmControllerScript>();
        // Each weapon overwrites this, so after the start-up it holds the controller of the last
        // weapon in the catalogue, or null if that one has none.
        weapon = controller;
    }

    auto entry = std::make_shared<ItemCollector>();
    entry->item = record;
    // Every weapon of the catalogue loads its saved counts, owned or not.
    if (controller) controller->InitAmmo();

    for (const ItemDataPackage& starter : starterItems) {
        if (starter._item.Get() != record) continue;
        entry->inventoryIndex = catalogueIndex;
        entry->isBuying = true;
        // Only the medic bag restores a count, 1 when nothing is stored; other entries keep the
        // default of 1.
        if (id == kMedicBagItemID) entry->count = GameStore::PlainInt(keys::MedicBagCount, 1);
        const int slot = record->availableShortcut;
        const std::string slotKey = Key(keys::Shortcut, slot);
        if (GameStore::Has(slotKey)) {
            // If the store gives the slot to another item, the starter stays owned but keeps
            // shortcutIndex 0, off the bar. With 7 stored for slot 2, only the item with id 7
            // takes slot 2.
            if (GameStore::PlainInt(slotKey) == id) entry->shortcutIndex = slot;
        } else {
            // The starter item claims its slot on the first start.
            GameStore::SetInt(slotKey, id);
            entry->shortcutIndex = slot;
        }
        itemsList.push_back(entry);
    }

    // The flag is written by AddItem, so this is where an earlier purchase comes back as owned.
    if (GameStore::PlainBool(Key(keys::WeaponID, id))) {
        entry->inventoryIndex = catalogueIndex;
        const int slot = record->availableShortcut;
        if (slot == kAlwaysOnBarSlot)
            entry->shortcutIndex = kAlwaysOnBarSlot;
        else if (GameStore::PlainInt(Key(keys::Shortcut, slot)) == id)
            entry->shortcutIndex = slot;
        entry->isBuying = true;
        itemsList.push_back(entry);
    }

    // The same entry goes into both lists, so isBuying set above also keeps an owned item out of
    // the offers.
    shopList.push_back(entry);
    ++updateCount;
    return true;
}

// Money and prior ownership are not tested here; GUIShopWeaponCollector::Buy tests both before it
// calls. False means there is no catalogue, no item or no record with its id, and nothing has
// changed by then.
bool PlayerInventory::AddItem(ItemData* item, int shortcut) {
    ItemManager* manager = itemManager.Get();
    if (!manager || !item) return false;
    ItemData* record = manager->CloneItemData(item);
    if (!record) return false;
    auto entry = std::make_shared<ItemCollector>();
    entry->item = record;
    entry->shortcutIndex = shortcut;
    entry->inventoryIndex = manager->GetIndexByID(record->itemID);
    entry->isBuying = true;
    itemsList.push_back(entry);
    // The owned entry made here is a separate object from the shop's, so the shop entry has to be
    // marked too. After the next start one entry serves both lists.
    for (const Entry& offer : shopList)
        if (offer->item.Get() == record) offer->isBuying = true;
    GameStore::SetBool(Key(keys::WeaponID, record->itemID), true);
    ++updateCount;
    return true;
}

// The item must already be in itemsList, since only a matching owned entry receives the slot, goes
// into the hands and is stored.
void PlayerInventory::SetShortcutItem(ItemData* item, int shortcut) {
    ItemManager* manager = itemManager.Get();
    if (!manager || !item) return;
    ItemData* record = manager->CloneItemData(item);
    if (!record) return;
    // Copy: ChangeGun may run game code that looks at the list.
    const std::vector<Entry> entries = itemsList;
    for (const Entry& entry : entries) {
        // Freeing comes before assigning, because the item itself may already be on the slot. With
        // an old and a newly bought weapon both on slot 2, the old one drops to 0, while the new
        // one goes to 0 and straight back to 2.
        if (entry->shortcutIndex == shortcut) entry->shortcutIndex = 0;
        if (entry->item.Get() == record) {
            entry->shortcutIndex = shortcut;
            if (FP_SwitchWeapon* switcher = switchWeapon.Get()) switcher->ChangeGun(entry.get());
            GameStore::SetInt(Key(keys::Shortcut, record->availableShortcut), record->itemID);
        }
    }
    ++updateCount;
}

PlayerInventory::Entry PlayerInventory::GetItem(int index) const {
    if (index < 0 || index >= static_cast<int>(itemsList.size())) return nullptr;
    return itemsList[static_cast<size_t>(index)];
}

PlayerInventory::Entry PlayerInventory::GetItemByItemID(int itemID) const {
    for (const Entry& entry : itemsList)
        if (const ItemData* item = entry->item.Get(); item && item->itemID == itemID) return entry;
    return nullptr;
}

// The first match in list order wins. Index 0 stands for no slot, so it finds the first owned item
// that is off the bar.
PlayerInventory::Entry PlayerInventory::GetItemByShortCutIndex(int index) const {
    if (!itemManager) return nullptr;
    for (const Entry& entry : itemsList)
        if (entry->shortcutIndex == index) return entry;
    return nullptr;
}

// An entry without a record yields -1 instead of being skipped, so this list lines up place by
// place with OwnedShortcuts and OwnedCounts.
std::vector<int> PlayerInventory::OwnedIds() const {
    std::vector<int> ids;
    for (const Entry& e : itemsList) ids.push_back(e->item ? e->item->itemID : -1);
    return ids;
}

// Owned entries are left out, so places here do not correspond to places in shopList.
std::vector<int> PlayerInventory::ShopIds() const {
    std::vector<int> ids;
    for (const Entry& e : shopList)
        if (!e->isBuying) ids.push_back(e->item ? e->item->itemID : -1);
    return ids;
}

std::vector<int> PlayerInventory::OwnedShortcuts() const {
    std::vector<int> slots;
    for (const Entry& e : itemsList) slots.push_back(e->shortcutIndex);
    return slots;
}

std::vector<int> PlayerInventory::OwnedCounts() const {
    std::vector<int> counts;
    for (const Entry& e : itemsList) counts.push_back(e->count);
    return counts;
}

bool PlayerInventory::AddItemByID(int itemID) {
    ItemManager* manager = itemManager.Get();
    ItemData* item = manager ? manager->GetItemDataByID(itemID) : nullptr;
    // An unknown id passes null on, and AddItem answers false.
    return AddItem(item, item ? item->availableShortcut : 0);
}

void PlayerInventory::SetShortcutItemByID(int itemID) {
    ItemManager* manager = itemManager.Get();
    if (ItemData* item = manager ? manager->GetItemDataByID(itemID) : nullptr)
        SetShortcutItem(item, item->availableShortcut);
}

EMBERLINE_REGISTER(PlayerInventory, platform::Behaviour) {
    t.Field("starterItems", &PlayerInventory::starterItems)
        .Field("itemManager", &PlayerInventory::itemManager)
        .Field("switchWeapon", &PlayerInventory::switchWeapon)
        .Field("weapon", &PlayerInventory::weapon)
        .Field("updateCount", &PlayerInventory::updateCount)
        .Field("isReady", &PlayerInventory::isReady)
        .Property("ownedIds", &PlayerInventory::OwnedIds)
        .Property("shopIds", &PlayerInventory::ShopIds)
        .Property("ownedShortcuts", &PlayerInventory::OwnedShortcuts)
        .Property("ownedCounts", &PlayerInventory::OwnedCounts)
        .Method("AddItemByID", &PlayerInventory::AddItemByID)
        .Method("SetShortcutItemByID", &PlayerInventory::SetShortcutItemByID)
        .Method("AddItem", &PlayerInventory::AddItem)
        .Method("SetShortcutItem", &PlayerInventory::SetShortcutItem)
        .Method("GetItem", &PlayerInventory::GetItem)
        .Method("GetItemByItemID", &PlayerInventory::GetItemByItemID)
        .Method("GetItemByShortCutIndex", &PlayerInventory::GetItemByShortCutIndex);
}

}  // namespace game
