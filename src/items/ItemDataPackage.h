#pragma once
// One starter item of the inventory, as the scene lists it.
#include "items/ItemData.h"
#include "platform/core/Ref.h"

namespace game {

struct ItemDataPackage {
    platform::Ref<ItemData> _item;

    template <class V>
    static void Reflect(V& v) {
        v("_item", &ItemDataPackage::_item);
    }
};

}  // namespace game
