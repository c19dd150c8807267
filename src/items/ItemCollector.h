#pragma once
// One entry of the inventory or the shop list. It refers to the catalogue's
// own record (never a copy); a starter or bought item shares one entry
// between both lists.
#include "items/ItemData.h"
#include "platform/core/Ref.h"

namespace game {

class ItemCollector {
public:
    platform::Ref<ItemData> item;
    int shortcutIndex = 0;   // slot on the weapon bar; 0: not on the bar
    int inventoryIndex = 0;  // position for the windows; negative: not shown
    bool isBuying = false;   // the player owns the item
    bool active = false;
    int count = 1;  // pieces of a counted item

    template <class V>
    static void Reflect(V& v) {
        v("item", &ItemCollector::item);
        v("shortcutIndex", &ItemCollector::shortcutIndex);
        v("inventoryIndex", &ItemCollector::inventoryIndex);
        v("isBuying", &ItemCollector::isBuying);
        v("active", &ItemCollector::active);
        v("count", &ItemCollector::count);
    }
};

}  // namespace game
