/*
 * Ties one slot of the weapon bar to input and display. Awake and each LateUpdate look up the
 * slot's entry in PlayerInventory, and Update acts on the entry found by the last lookup. A press
 * goes to UseMedicItem for a usable item and to UseItem for a weapon. Since the entry is shared
 * with the inventory, a bag used here lowers the same count that the inventory reports.
 */
#include "items/GUIShortcut.h"

#include <string>

#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "items/FP_SwitchWeapon.h"
#include "items/ItemCollector.h"
#include "items/PlayerInventory.h"
#include "loot/MedicBagLoot.h"
#include "platform/core/Find.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace game {

void GUIShortcut::Awake() {
    playerInventory = FindObjectOfType<PlayerInventory>();
    switchWeapon = FindObjectOfType<FP_SwitchWeapon>();
    // This first lookup may find nothing if the inventory is not filled yet; LateUpdate repeats it
    // every frame.
    if (PlayerInventory* inventory = playerInventory.Get())
        itemCollector = inventory->GetItemByShortCutIndex(shortcutIndex);
}

void GUIShortcut::Update() {
    // The gamepad's medic button works the medic bag's shortcut.
    if (const TouchControls* controls = TouchControls::Current(); controls && controls->medicPressed() &&
                                                                  itemCollector && itemCollector->item &&
                                                                  itemCollector->item->usableItem) {
        UseMedicItem();
        // Leaving here keeps a key press in the same frame from using a second bag.
        return;
    }
    if (key == Key::None) return;
    for (const KeyEvent& e : InputEvents::Instance().Keys()) {
        // Only the press counts, not the release, and the loop ends at the first match, so several
        // presses queued in one frame act once.
        if (e.key != key || !e.down) continue;
        // A key on the medic bag button uses a bag, as a tap on it would.
        if (itemCollector && itemCollector->item && itemCollector->item->usableItem)
            UseMedicItem();
        else
            UseItem();
        break;
    }
}

void GUIShortcut::LateUpdate() { Refresh(); }

void GUIShortcut::Refresh() {
    PlayerInventory* inventory = playerInventory.Get();
    // The entry is looked up afresh because a purchase or a slot change can put another item on
    // this slot.
    itemCollector = inventory ? inventory->GetItemByShortCutIndex(shortcutIndex) : nullptr;
    Image* image = icon.Get();
    if (!itemCollector || !itemCollector->item) {
        if (image) image->SetEnabled(false);
        return;
    }
    if (image) {
        image->SetEnabled(true);
        // The sprite is compared first, so it is assigned only when the slot's item or its icon
        // has changed.
        if (image->sprite != itemCollector->item->imageSprite) image->sprite = itemCollector->item->imageSprite;
    }
    if (Text* text = count.Get()) {
        text->SetEnabled(true);
        // An empty label is filled even when the number is unchanged; otherwise shownCount_ starts
        // at -1, which differs from a normal count and forces the first write.
        if (itemCollector->count != shownCount_ || text->text.empty()) {
            shownCount_ = itemCollector->count;
            text->text = std::to_string(shownCount_);
        }
    }
}

void GUIShortcut::UseItem() {
    if (!itemCollector) return;
    if (FP_SwitchWeapon* switcher = switchWeapon.Get()) switcher->ChangeGun(itemCollector.get());
}

void GUIShortcut::UseMedicItem() {
    if (!itemCollector || !itemCollector->item) return;
    GameObject* bagObject = itemCollector->item->gameObject();
    MedicBagLoot* medicBag = bagObject->GetComponent<MedicBagLoot>();
    // The order of the tests matters: UseMedicBag runs only when a bag is left, and a bag is taken
    // off only when it returns true. With 2 bags, a successful use leaves 1 and stores 1; a
    // refused use leaves both.
    if (itemCollector->count > 0 && medicBag && medicBag->UseMedicBag()) {
        --itemCollector->count;
        // Stored at once, because AddStartItem reads this key to restore the count at the next
        // start.
        GameStore::SetInt(keys::MedicBagCount, itemCollector->count);
    }
}

EMBERLINE_REGISTER(GUIShortcut, platform::Behaviour) {
    t.Field("shortcutIndex", &GUIShortcut::shortcutIndex)
        .Field("key", &GUIShortcut::key)
        .Field("icon", &GUIShortcut::icon)
        .Field("count", &GUIShortcut::count)
        .Field("playerInventory", &GUIShortcut::playerInventory)
        .Field("switchWeapon", &GUIShortcut::switchWeapon)
        .Method("UseItem", &GUIShortcut::UseItem)
        .Method("UseMedicItem", &GUIShortcut::UseMedicItem);
}

}  // namespace game
