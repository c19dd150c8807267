#pragma once
// Keeps exactly one weapon object in the player's hands: chooses it when the
// inventory is ready, switches on request, sets the HUD's ammunition and
// button modes for it, and feeds the ammunition counter.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
class TouchControls;
}  // namespace platform

namespace game {

class ArmControllerScript;
class GUIManager;
class ItemCollector;
class ItemManager;
class PlayerInventory;

class FP_SwitchWeapon : public platform::Behaviour {
public:
    int currentGun = 0;  // item id of the weapon in hand
    platform::Ref<platform::GameObject> currentGunObject;
    platform::Ref<platform::AudioSource> reloadAudioSource;  // its clip is cleared at every switch (scene)
    platform::Ref<platform::TouchControls> playerInput;
    platform::Ref<ArmControllerScript> controllerScript;
    platform::Ref<PlayerInventory> playerInventory;
    platform::Ref<ItemManager> itemManager;
    platform::Ref<GUIManager> guiManager;
    bool isInit = false;

    void Awake() override;
    void Update() override;

    // The entry's weapon becomes the one in hand; every other weapon object goes inactive.
    void ChangeGun(const ItemCollector* entry);
    // The same for the owned item with this id (console).
    void ChangeGunByID(int itemID);
    // The next (+1) or previous (−1) weapon on the bar, wrapping around (a gamepad's shoulder buttons).
    void StepWeapon(int step);

private:
    void ChooseStartingWeapon();
    void FeedAmmoCounter();
};

}  // namespace game
