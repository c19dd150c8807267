/*
 * Handles a medic bag from pickup to use. The trigger checks for the player, plays the shared
 * pickup steps, raises the bag count in the inventory and the store, then shows the message and
 * removes the loot. Healing is a separate call that needs none of the partners found at start.
 */
#include "loot/MedicBagLoot.h"

#include "combat/DamageManager.h"
#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "items/PlayerInventory.h"
#include "loot/LootMessages.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace game {

namespace {
constexpr int kMedicBagItemId = 31;
}

void MedicBagLoot::Start() { common_.Find(*gameObject()); }

void MedicBagLoot::OnTriggerEnter(Collider& other) {
    if (taken_ || !PickupCommon::IsPlayer(other)) return;
    // Set first, because the object lives on for a while after TakeAway and a second collider of
    // the player must not add another bag.
    taken_ = true;
    common_.Picked();
    AddMedicBag(1);
    if (LootMessages* m = common_.lootMessages.Get()) m->ShowLootMessage("+1", icon);
    if (GUIManager* g = common_.guiManager.Get()) g->PlayMedicAnimation();
    Transform* parent = transform()->parent();
    // The parent goes along only when a LootLastTime was found; MoneyLoot takes its parent
    // whenever it has one.
    if (common_.lootLastTime && parent)
        PickupCommon::TakeAway(parent->gameObject());
    else
        PickupCommon::TakeAway(gameObject());
}

// Without an inventory or an entry for the item, nothing is counted or saved.
void MedicBagLoot::AddMedicBag(int count) {
    playerInventory = FindObjectOfType<PlayerInventory>();
    PlayerInventory* inventory = playerInventory.Get();
    if (!inventory) return;
    PlayerInventory::Entry entry = inventory->GetItemByItemID(kMedicBagItemId);
    if (!entry) return;
    entry->count += count;
    GameStore::SetInt(keys::MedicBagCount, entry->count);
    inventory->updateCount += 1;
}

// Lowers no count itself; the result tells the caller whether healing took place.
bool MedicBagLoot::UseMedicBag() {
    player = GameObject::FindWithTag("Player");
    damageManagerPlayer = player ? player->GetComponent<DamageManager>() : nullptr;
    DamageManager* d = damageManagerPlayer.Get();
    return d && d->HealPlayer(healthPoint);
}

EMBERLINE_REGISTER(MedicBagLoot, platform::Behaviour) {
    t.Field("icon", &MedicBagLoot::icon)
        .Field("healthPoint", &MedicBagLoot::healthPoint)
        .Field("player", &MedicBagLoot::player)
        .Field("damageManagerPlayer", &MedicBagLoot::damageManagerPlayer)
        .Field("playerInventory", &MedicBagLoot::playerInventory)
        .Method("AddMedicBag", &MedicBagLoot::AddMedicBag)
        .Method("UseMedicBag", &MedicBagLoot::UseMedicBag);
}

}  // namespace game
