/*
 * Binds the record's fields to the names by which the type registry knows them; there is no other
 * logic, and a changed string here changes the name a field is reached by.
 */
#include "items/ItemData.h"

#include "platform/core/TypeRegistry.h"

namespace game {

EMBERLINE_REGISTER(ItemData, platform::Behaviour) {
    t.Field("imageSprite", &ItemData::imageSprite)
        .Field("defaultSprite", &ItemData::defaultSprite)
        .Field("priceItem", &ItemData::priceItem)
        .Field("priceUnit", &ItemData::priceUnit)
        .Field("maxUnit", &ItemData::maxUnit)
        .Field("maxUnitStart", &ItemData::maxUnitStart)
        .Field("itemID", &ItemData::itemID)
        .Field("availableShortcut", &ItemData::availableShortcut)
        .Field("itemName", &ItemData::itemName)
        .Field("usableItem", &ItemData::usableItem);
}

}  // namespace game
