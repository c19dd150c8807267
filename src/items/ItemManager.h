#pragma once
// The item catalogue of the game scene: every weapon and usable item once,
// in scene order. Prices come from the balance tables when the scene starts.
#include <vector>

#include "items/ItemData.h"
#include "platform/core/Ref.h"

namespace game {

class ItemManager : public platform::Behaviour {
public:
    std::vector<platform::Ref<ItemData>> itemsList;  // entries may be empty

    void Start() override;

    // Prices of every record from the balance tables (0 for an id without a row).
    void FillPrices();
    // Catalogue index of the first record with the id, or -1.
    int GetIndexByID(int itemID) const;
    // The catalogue's own record with the same id as `item`, or null.
    ItemData* CloneItemData(const ItemData* item) const;
    ItemData* GetItemDataByID(int itemID) const;
    int GetIndexByData(const ItemData* item) const;
    // The record at a catalogue index, or null outside the array.
    ItemData* GetItem(int index) const;
};

}  // namespace game
