#pragma once
// One button of the HUD's weapon bar: shows the icon (and, for counted
// items, the count) of the owned item on its slot, puts that weapon in hand
// when pressed, and uses a medic bag from the medic bag button.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/InputEvents.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class FP_SwitchWeapon;
class ItemCollector;
class PlayerInventory;

class GUIShortcut : public platform::Behaviour {
public:
    int shortcutIndex = 0;                    // the slot this button serves (scene)
    platform::Key key = platform::Key::None;  // a keyboard key that presses it (scene)
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> count;  // optional: the piece count
    platform::Ref<PlayerInventory> playerInventory;
    platform::Ref<FP_SwitchWeapon> switchWeapon;
    std::shared_ptr<ItemCollector> itemCollector;  // the entry on the slot, re-read after every frame

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Weapon button: the slot's weapon goes into the hands.
    void UseItem();
    // Medic bag button: heals with one bag when the player needs it.
    void UseMedicItem();

private:
    void Refresh();
    int shownCount_ = -1;  // the count text is only rewritten when it changes
};

}  // namespace game
