#pragma once
// A medic bag: picked up it adds one bag to the inventory (the shop's limit
// is for purchases only); used from the shortcut bar it heals the player.
#include <string>

#include "loot/PickupCommon.h"
#include "platform/core/Behaviour.h"

namespace game {

class DamageManager;
class PlayerInventory;

class MedicBagLoot : public platform::Behaviour {
public:
    std::string icon;
    int healthPoint = 50;
    platform::Ref<platform::GameObject> player;
    platform::Ref<DamageManager> damageManagerPlayer;
    platform::Ref<PlayerInventory> playerInventory;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

    void AddMedicBag(int count);  // and saves the new count
    bool UseMedicBag();           // false when nothing was healed

private:
    PickupCommon common_;
    bool taken_ = false;
};

}  // namespace game
