#pragma once
// The inventory list of the shop window: a row for every owned weapon
// (magazines, put in hand) and every counted item (pieces), in inventory
// order. Rebuilt whenever it is shown and after every purchase. While the
// main tutorial waits for the first weapon the window cannot be closed.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace game {

class TutorialManager;

class GameplayManager;
class PlayerInventory;

class GUIInventoryShop : public platform::Behaviour {
public:
    platform::Ref<platform::Text> headerText;
    platform::Ref<platform::GameObject> content;
    platform::Ref<platform::GameObject> inventoryWeaponItem;  // weapon row template (GUIInventoryWeaponCollector)
    platform::Ref<platform::GameObject> inventoryUsableItem;  // counted-item row template (GUIInventoryItemCollector)
    platform::Ref<platform::Button> closeButton_1;
    platform::Ref<platform::Button> closeButton_2;
    platform::Ref<PlayerInventory> currentInventory;
    platform::Ref<GameplayManager> gameManager;

    void OnEnable() override;

    void UpdateInventoryShop();
    std::vector<int> RowIds() const;  // item ids of the rows now in the list, in order

private:
    platform::Ref<TutorialManager> tutorialManager_;
};

}  // namespace game
