/*
 * Serves as the single source of item records: lookups scan itemsList by id and return pointers to
 * the listed records, never copies. Start writes the prices into those same records, so inventory
 * and shop entries made earlier see them too.
 */
#include "items/ItemManager.h"

#include "core/BalanceSettings.h"
#include "platform/core/TypeRegistry.h"

namespace game {

namespace {
constexpr int kItemPrice = 0;
constexpr int kUnitPrice = 1;
}  // namespace

void ItemManager::Start() { FillPrices(); }

void ItemManager::FillPrices() {
    for (const auto& ref : itemsList) {
        ItemData* item = ref.Get();
        if (!item) continue;
        // The record's id selects the balance row and the second argument the kind of price. Any
        // price set on the record before is overwritten.
        item->priceItem = BalanceSettings::GetItemsSettings(item->itemID, kItemPrice);
        item->priceUnit = BalanceSettings::GetItemsSettings(item->itemID, kUnitPrice);
    }
}

int ItemManager::GetIndexByID(int itemID) const {
    // Empty places are skipped but still counted, so with an empty first place and id 5 in the
    // second the result is 1. When an id occurs twice, the first record wins.
    for (size_t i = 0; i < itemsList.size(); ++i)
        if (const ItemData* item = itemsList[i].Get(); item && item->itemID == itemID) return static_cast<int>(i);
    return -1;
}

// Nothing is copied despite the name: the caller gets the listed record with the same id, which
// lets PlayerInventory compare records by pointer.
ItemData* ItemManager::CloneItemData(const ItemData* item) const {
    return item ? GetItemDataByID(item->itemID) : nullptr;
}

ItemData* ItemManager::GetItemDataByID(int itemID) const {
    const int index = GetIndexByID(itemID);
    return index < 0 ? nullptr : itemsList[static_cast<size_t>(index)].Get();
}

int ItemManager::GetIndexByData(const ItemData* item) const { return item ? GetIndexByID(item->itemID) : -1; }

ItemData* ItemManager::GetItem(int index) const {
    if (index < 0 || index >= static_cast<int>(itemsList.size())) return nullptr;
    return itemsList[static_cast<size_t>(index)].Get();
}

EMBERLINE_REGISTER(ItemManager, platform::Behaviour) {
    t.Field("itemsList", &ItemManager::itemsList)
        .Method("GetIndexByID", &ItemManager::GetIndexByID)
        .Method("FillPrices", &ItemManager::FillPrices)
        .Method("CloneItemData", &ItemManager::CloneItemData)
        .Method("GetItemDataByID", &ItemManager::GetItemDataByID)
        .Method("GetIndexByData", &ItemManager::GetIndexByData)
        .Method("GetItem", &ItemManager::GetItem);
}

}  // namespace game
