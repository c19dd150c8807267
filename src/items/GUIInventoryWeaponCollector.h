#pragma once
// One weapon row of the inventory list: icon, name, the ammunition as
// "magazine / reserve", a button that puts the weapon in hand and one that
// buys a magazine ("满级" once the reserve is full, or for a melee weapon).
#include <string>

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

class ArmControllerScript;
class GameplayManager;
class GUIInventoryShop;

class GUIInventoryWeaponCollector : public platform::Behaviour {
public:
    PlayerInventory::Entry weaponItem;  // set by the list when the row is made
    platform::Ref<platform::Image> weaponImage;
    platform::Ref<platform::Text> weaponName;
    platform::Ref<platform::Text> weaponAmmo;
    platform::Ref<platform::Button> useButton;
    platform::Ref<platform::GameObject> buyAmmoButton;  // the magazine button's object
    platform::Ref<platform::Button> buyButton;
    platform::Ref<platform::Text> ammoPrice;  // the label inside `buyAmmoButton`
    platform::Ref<ArmControllerScript> weaponController;
    platform::Ref<PlayerInventory> playerInventory;
    platform::Ref<GameplayManager> gameManager;
    platform::Ref<GUIInventoryShop> inventoryShop;

    void Start() override;
    void LateUpdate() override;

    void Use();
    void BuyMag();
    int ItemID() const;

    static constexpr const char* kFullLabel = "满级";

private:
    void WriteAmmo();
    int UnitPrice() const;
};

}  // namespace game
