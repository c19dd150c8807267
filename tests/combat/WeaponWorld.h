#pragma once
// The zombie test level with the player's weapons: the touch controls, a
// weapon camera under the main camera holding real weapon prefabs, the item
// catalogue, the inventory and the weapon switcher, and the HUD parts the
// switcher drives (ammunition texts, zoom and reload buttons).
#include <string>
#include <vector>

#include "ZombieWorld.h"
#include "combat/ArmControllerScript.h"
#include "items/FP_SwitchWeapon.h"
#include "items/ItemData.h"
#include "items/ItemManager.h"
#include "items/PlayerInventory.h"
#include "platform/input/TouchControls.h"
#include "ui/GUIManager.h"

class WeaponWorld : public ZombieWorld {
protected:
    platform::TouchControls* input = nullptr;
    platform::GameObject* weaponCamera = nullptr;
    platform::GameObject* inventoryHost = nullptr;
    game::ItemManager* items = nullptr;
    game::PlayerInventory* inventory = nullptr;
    game::FP_SwitchWeapon* switcher = nullptr;
    game::GUIManager* gui = nullptr;
    platform::GameObject* zoomButton = nullptr;
    platform::GameObject* reloadButton = nullptr;
    platform::Text* ammoLeft = nullptr;
    platform::Text* ammoTotal = nullptr;

    void SetUp() override {
        ZombieWorld::SetUp();
        using namespace platform;
        GameObject* controls = GameObject::Create("TouchControls");
        input = controls->AddComponent<TouchControls>();
        weaponCamera = GameObject::Create("WeaponCamera", mainCamera->transform());
        weaponCamera->AddComponent<Camera>()->depth = 1;

        GameObject* guiHost = GameObject::Create("GUIManager");
        guiHost->SetActive(false);
        gui = guiHost->AddComponent<game::GUIManager>();
        zoomButton = GameObject::Create("ZoomButton", canvas->transform());
        reloadButton = GameObject::Create("ReloadButton", canvas->transform());
        gui->playerControls = {zoomButton->AddComponent<WidgetGroup>(), reloadButton->AddComponent<WidgetGroup>()};
        ammoLeft = GameObject::Create("AmmoLeft", canvas->transform())->AddComponent<Text>();
        ammoTotal = GameObject::Create("AmmoTotal", canvas->transform())->AddComponent<Text>();
        gui->ammoLeftText = ammoLeft;
        gui->totalAmmoText = ammoTotal;
        guiHost->SetActive(true);
    }

    // A weapon prefab in the player's hands (inactive until switched to).
    platform::GameObject* Weapon(const std::string& prefab) {
        platform::GameObject* w =
            platform::Prefabs::Instantiate(prefab, {}, platform::Quat::Identity(), weaponCamera->transform());
        if (w) w->SetActive(false);
        return w;
    }

    // The catalogue of these prefabs, the inventory with `starters` and the switcher;
    // one frame runs so the switcher picks its starting weapon.
    void Catalogue(const std::vector<std::string>& prefabs, const std::vector<int>& starterIds) {
        using namespace platform;
        std::vector<GameObject*> objects;
        for (const std::string& p : prefabs) objects.push_back(Weapon(p));
        GameObject* host = GameObject::Create("Catalogue");
        items = host->AddComponent<game::ItemManager>();
        for (GameObject* o : objects) {
            auto* item = o->GetComponent<game::ItemData>();
            items->itemsList.push_back(item);
            if (item->usableItem) o->SetActive(true);  // the medic bag is never put away
        }
        inventoryHost = GameObject::Create("Inventory");
        inventoryHost->SetActive(false);
        switcher = inventoryHost->AddComponent<game::FP_SwitchWeapon>();
        inventory = inventoryHost->AddComponent<game::PlayerInventory>();
        for (int id : starterIds) inventory->starterItems.push_back({items->GetItemDataByID(id)});
        inventoryHost->SetActive(true);
        Frames(1, kDt);
    }

    // Restarts the inventory and the switcher as a new scene start would.
    void RestartInventory() {
        using namespace platform;
        std::vector<game::ItemDataPackage> starters = inventory->starterItems;
        Destroy(inventoryHost);
        Frames(1, kDt);
        inventoryHost = GameObject::Create("Inventory");
        inventoryHost->SetActive(false);
        switcher = inventoryHost->AddComponent<game::FP_SwitchWeapon>();
        inventory = inventoryHost->AddComponent<game::PlayerInventory>();
        inventory->starterItems = starters;
        inventoryHost->SetActive(true);
        Frames(1, kDt);
    }

    // A weapon switched on and pointed from `from` along `direction`, dead-on accurate.
    static game::ArmControllerScript* Aim(platform::GameObject* weapon, platform::Vec3 from, platform::Vec3 direction) {
        weapon->SetActive(true);
        for (auto* b : weapon->GetComponents<platform::Behaviour>())
            if (b->TypeName() == "AimScript") b->SetEnabled(false);
        weapon->transform()->SetPositionAndRotation(from, platform::Quat::LookRotation(direction.Normalized()));
        auto* arm = weapon->GetComponent<game::ArmControllerScript>();
        arm->ShootSettings.maxAngle = 0;
        return arm;
    }
};
