#pragma once
// One counted-item row of the inventory list (the medic bag): icon, name,
// the count and a button that buys one more piece ("Full" at the most the
// player may hold).
#include "items/PlayerInventory.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game {

class GameplayManager;

class GUIInventoryItemCollector : public platform::Behaviour {
public:
    PlayerInventory::Entry inventoryItem;  // set by the list when the row is made
    platform::Ref<platform::Image> itemImage;
    platform::Ref<platform::Text> itemName;
    platform::Ref<platform::Text> itemCount;
    platform::Ref<platform::GameObject> button;  // the buy button's object
    platform::Ref<platform::Button> buyButton;
    platform::Ref<platform::Text> itemPrice;  // the label inside `button`
    platform::Ref<GameplayManager> gameManager;

    void Start() override;
    void LateUpdate() override;

    void Buy();
    int ItemID() const;

    static constexpr const char* kFullLabel = "Full";
};

}  // namespace game
