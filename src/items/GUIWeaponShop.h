#pragma once
// The offers list of the shop window: the three money tiles, then a tile
// for every weapon or item the player does not own yet, in shop order.
// Rebuilt whenever it is shown and after every purchase.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class GameplayManager;
class PlayerInventory;

class GUIWeaponShop : public platform::Behaviour {
public:
    platform::Ref<platform::Text> headerText;
    platform::Ref<platform::GameObject> content;         // parent of the tiles
    platform::Ref<platform::GameObject> shopWeaponItem;  // weapon tile template (GUIShopWeaponCollector)
    platform::Ref<platform::GameObject> shopMoneyItem;   // the three money tiles (GUIInAppCollector)
    platform::Ref<platform::GameObject> bigMoneyItem;
    platform::Ref<platform::GameObject> hugeMoneyItem;
    platform::Ref<PlayerInventory> currentInventory;
    platform::Ref<GameplayManager> gameManager;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateWeaponShop();
    // Item ids of the weapon tiles now in the list, in order (the console's view).
    std::vector<int> OfferedIds() const;
};

}  // namespace game
