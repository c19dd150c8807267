#pragma once
// One weapon tile of the offers list: icon, name and a buy button with the
// price. The button can be pressed only while the player can pay; buying
// puts the weapon on its slot and into the player's hands, and rebuilds both
// lists of the window.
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

class TutorialManager;

class AdvertismentManager;
class GameplayManager;
class GUIInventoryShop;
class GUIWeaponShop;

class GUIShopWeaponCollector : public platform::Behaviour {
public:
    PlayerInventory::Entry weaponItem;  // set by the list when the tile is made
    platform::Ref<platform::Image> weaponImage;
    platform::Ref<platform::Text> weaponName;
    platform::Ref<platform::GameObject> button;  // the buy button's object
    platform::Ref<platform::Button> buyButton;
    platform::Ref<platform::Text> weaponPrice;  // the label inside `button`
    platform::Ref<PlayerInventory> playerInventory;
    platform::Ref<GameplayManager> gameManager;
    platform::Ref<AdvertismentManager> adManager;
    platform::Ref<GUIWeaponShop> weaponShop;
    platform::Ref<GUIInventoryShop> inventoryShop;

    void Start() override;
    void LateUpdate() override;

    void Buy();
    int ItemID() const;  // the offered item's id, -1 without one

private:
    int Price() const;
    platform::Ref<TutorialManager> tutorialManager_;
};

}  // namespace game
