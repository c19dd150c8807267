#pragma once
// The record of one weapon or usable item, on the item's own scene object
// (a weapon's object also carries its ArmControllerScript). Every inventory
// and shop entry points at this one record, so a skin's icon shows everywhere.
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

class ItemData : public platform::Behaviour {
public:
    std::string imageSprite;    // icon in the shop, the inventory and on the weapon bar
    std::string defaultSprite;  // the icon put back when no skin is worn
    int priceItem = 0;          // filled from the balance tables at scene start
    int priceUnit = 0;          // one magazine, or one piece of a counted item
    int maxUnit = 0;            // reserve capacity in magazines, or most pieces held
    int maxUnitStart = 0;       // magazines in reserve before any purchase
    int itemID = 0;
    int availableShortcut = 0;  // the weapon-bar slot the item sits on
    std::string itemName;
    bool usableItem = false;  // a counted, usable item (the medic bag), not a weapon
};

// The medic bag's id: its entry carries the bag count.
inline constexpr int kMedicBagItemID = 31;

}  // namespace game
