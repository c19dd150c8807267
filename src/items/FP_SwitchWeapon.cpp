/*
 * Selects the active weapon object and keeps the HUD in step with it. Update calls
 * ChooseStartingWeapon each frame until it succeeds and sets isInit; from then on it handles
 * weapon steps from the input and feeds the ammunition counter. The starting choice, stepping and
 * selection by id all end in ChangeGun, which writes currentGun, currentGunObject and
 * controllerScript. StepWeapon reads currentGun to find the slot it starts from, and
 * FeedAmmoCounter reaches the ammunition through currentGunObject.
 */
#include "items/FP_SwitchWeapon.h"

#include <string>

#include "combat/ArmControllerScript.h"
#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "items/ItemManager.h"
#include "items/PlayerInventory.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Find.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace game {

namespace {
// Slot 6 is never probed for the starting weapon.
constexpr int kProbedSlots[] = {1, 2, 3, 4, 5, 7};
}  // namespace

void FP_SwitchWeapon::Awake() {
    playerInput = GetComponent<TouchControls>();
    if (!playerInput) playerInput = FindObjectOfType<TouchControls>();
    playerInventory = GetComponent<PlayerInventory>();
    if (!playerInventory) playerInventory = FindObjectOfType<PlayerInventory>();
    itemManager = FindObjectOfType<ItemManager>();
    guiManager = FindObjectOfType<GUIManager>();
}

void FP_SwitchWeapon::Update() {
    if (!isInit) {
        ChooseStartingWeapon();
        return;
    }
    if (const TouchControls* controls = playerInput.Get(); controls && controls->weaponStep() != 0)
        StepWeapon(controls->weaponStep());
    FeedAmmoCounter();
}

void FP_SwitchWeapon::StepWeapon(int step) {
    // The weapons on the bar, in slot order; the step wraps around.
    PlayerInventory* inventory = playerInventory.Get();
    if (!inventory) return;
    const ItemCollector* current = nullptr;
    const ItemCollector* best = nullptr;
    const ItemCollector* wrap = nullptr;
    for (const auto& e : inventory->itemsList)
        if (e && e->item && e->item->itemID == currentGun) current = e.get();
    // With no current entry the search starts from slot 0: a forward step takes the lowest slot,
    // while a backward step finds nothing ahead and wraps to the highest.
    const int from = current ? current->shortcutIndex : 0;
    for (const auto& e : inventory->itemsList) {
        // A slot of 0 or below means the entry is not on the bar. Since the current entry is
        // skipped too, a lone weapon leaves both candidates null and nothing changes.
        if (!e || !e->item || e->item->usableItem || e->shortcutIndex <= 0 || e.get() == current) continue;
        const int slot = e->shortcutIndex;
        const bool ahead = step > 0 ? slot > from : slot < from;
        // best is the nearest slot in the step's direction, wrap the farthest one at the opposite
        // end. With weapons in slots 1, 3 and 5, a step of +1 from 3 gives 5; from 5 nothing is
        // ahead, so wrap gives 1.
        if (ahead && (!best || (step > 0 ? slot < best->shortcutIndex : slot > best->shortcutIndex))) best = e.get();
        if (!wrap || (step > 0 ? slot < wrap->shortcutIndex : slot > wrap->shortcutIndex)) wrap = e.get();
    }
    if (const ItemCollector* next = best ? best : wrap) ChangeGun(next);
}

void FP_SwitchWeapon::ChooseStartingWeapon() {
    PlayerInventory* inventory = playerInventory.Get();
    // The early returns in this method leave isInit false, so Update tries again on the next
    // frame.
    if (!inventory || !inventory->isReady) return;
    int id = 0;
    bool found = false;
    for (int slot : kProbedSlots) {
        const std::string key = keys::Shortcut + std::to_string(slot);
        // The first slot with a stored key decides and later slots are not probed. If the
        // inventory has no entry for the stored id, the fallback below applies.
        if (GameStore::Has(key)) {
            id = GameStore::PlainInt(key);
            found = true;
            break;
        }
    }
    // The fallback is the second owned entry; with fewer than two entries the
    // first owned weapon (a player with one weapon still gets it in hand).
    auto fallback = [inventory]() -> PlayerInventory::Entry {
        if (auto second = inventory->GetItem(1)) return second;
        for (const auto& e : inventory->itemsList)
            if (e->item && !e->item->usableItem) return e;
        return nullptr;
    };
    PlayerInventory::Entry entry = found ? inventory->GetItemByItemID(id) : nullptr;
    if (!entry) entry = fallback();
    if (!entry || !entry->item) return;
    // ChangeGun writes this too, but only when it finds the item in the manager's list; setting it
    // first gives FeedAmmoCounter an object in either case.
    currentGunObject = entry->item->gameObject();
    ChangeGun(entry.get());
    isInit = true;
}

void FP_SwitchWeapon::FeedAmmoCounter() {
    GameObject* gun = currentGunObject.Get();
    // The controller is looked up from the object each time, and one without an
    // ArmControllerScript leaves the counter as it was.
    ArmControllerScript* controller = gun ? gun->GetComponent<ArmControllerScript>() : nullptr;
    if (!controller) return;
    GUIManager* gui = guiManager.Get();
    if (!gui) return;
    gui->ShowAmmo(controller->currentAmmoInPack, controller->currentAmmoInMag);
}

void FP_SwitchWeapon::ChangeGun(const ItemCollector* entry) {
    if (!entry || !entry->item) return;
    if (!itemManager) itemManager = FindObjectOfType<ItemManager>();
    ItemManager* manager = itemManager.Get();
    if (!manager) return;
    const ItemData* chosen = entry->item.Get();
    for (const auto& ref : manager->itemsList) {
        ItemData* record = ref.Get();
        if (!record) continue;
        // Records are matched by identity, not by id. The chosen one is activated and the other
        // weapons go inactive, while other usable items keep whatever state they had.
        if (record == chosen) {
            record->gameObject()->SetActive(true);
            currentGun = record->itemID;
            currentGunObject = record->gameObject();
            controllerScript = record->GetComponent<ArmControllerScript>();
        } else if (!record->usableItem) {
            record->gameObject()->SetActive(false);
        }
    }
    if (TouchControls* input = playerInput.Get()) input->SetZoom(false);
    if (AudioSource* reload = reloadAudioSource.Get()) reload->clip.clear();

    bool showAmmoText = true, showButtons = true;
    // Melee weapons hide both the ammunition text and the buttons; grenades and miniguns hide just
    // the buttons. A weapon without a controller keeps both shown.
    if (ArmControllerScript* controller = controllerScript.Get()) {
        if (controller->MeleeSettings.isMeleeWeapon) {
            showAmmoText = false;
            showButtons = false;
        } else if (controller->ShootSettings.grenade || controller->ShootSettings.minigun) {
            showButtons = false;
        }
    }
    if (!guiManager) guiManager = FindObjectOfType<GUIManager>();
    if (GUIManager* gui = guiManager.Get()) {
        gui->showAmmoText = showAmmoText;
        gui->showButtons = showButtons;
        gui->ShowGUI();
    }
}

void FP_SwitchWeapon::ChangeGunByID(int itemID) {
    if (PlayerInventory* inventory = playerInventory.Get())
        if (auto entry = inventory->GetItemByItemID(itemID)) ChangeGun(entry.get());
}

EMBERLINE_REGISTER(FP_SwitchWeapon, platform::Behaviour) {
    t.Field("currentGun", &FP_SwitchWeapon::currentGun)
        .Field("currentGunObject", &FP_SwitchWeapon::currentGunObject)
        .Field("reloadAudioSource", &FP_SwitchWeapon::reloadAudioSource)
        .Field("isInit", &FP_SwitchWeapon::isInit)
        .Field("guiManager", &FP_SwitchWeapon::guiManager)
        .Method("ChangeGunByID", &FP_SwitchWeapon::ChangeGunByID)
        .Method("StepWeapon", &FP_SwitchWeapon::StepWeapon)
        // The entry as a record ({"item": "@/…:ItemData", …}), as GetItem answers it.
        .Method("ChangeGun", 1,
                [](FP_SwitchWeapon& self, const platform::Json& args, const platform::RefCodec& refs,
                   platform::Json& result, std::string& error) {
                    // A local entry is enough here: ChangeGun reads its item and keeps no pointer
                    // to the entry after returning.
                    ItemCollector entry;
                    if (!platform::JsonCodec<ItemCollector>::Decode(args[0], entry, refs, error)) return false;
                    self.ChangeGun(&entry);
                    result = nullptr;
                    return true;
                });
}

}  // namespace game
