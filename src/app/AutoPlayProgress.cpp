/*
 * Gathers the live game values into one flat JSON object keyed like the store, and later compares
 * that object with what the store holds. SeenProgress fills it from the gameplay manager and
 * inventory it is given and from the plank and car managers it looks up in the scene; CheckStore
 * only reads it. A manager that is not in the scene adds no keys, so its stored values are not
 * compared.
 */
#include "app/AutoPlayProgress.h"

#include <algorithm>

#include "barricades/PlankManager.h"
#include "combat/ArmControllerScript.h"
#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "items/ItemData.h"
#include "items/PlayerInventory.h"
#include "loot/CarManager.h"
#include "platform/core/Find.h"
#include "platform/store/SecureStore.h"

using namespace platform;

namespace app {
namespace {
std::string Key(const char* family, size_t number) { return family + std::to_string(number); }

// Compares addresses, not item IDs: another object with the same ID does not count as a starter
// item.
bool Starter(const game::PlayerInventory& inventory, const game::ItemData* item) {
    return std::any_of(inventory.starterItems.begin(), inventory.starterItems.end(),
                       [&](const game::ItemDataPackage& s) { return s._item.Get() == item; });
}

void Items(const game::PlayerInventory& inventory, Json& seen) {
    namespace keys = game::keys;
    for (const game::PlayerInventory::Entry& e : inventory.itemsList) {
        const game::ItemData* item = e ? e->item.Get() : nullptr;
        if (!item) continue;
        const auto id = static_cast<size_t>(item->itemID);
        if (item->itemID == game::kMedicBagItemID) seen[keys::MedicBagCount] = e->count;
        // Starter items get no weapon key here but stay in the loop, so a starter gun still has
        // its rounds recorded below.
        if (!item->usableItem && !Starter(inventory, item)) seen[Key(keys::WeaponID, id)] = 1;
        const auto* gun = item->GetComponent<game::ArmControllerScript>();
        if (!gun || gun->IsMeleeWeapon()) continue;
        seen[Key(keys::CurrentAmmoInMag, id)] = gun->currentAmmoInMag;
        seen[Key(keys::CurrentAmmoInPack, id)] = gun->currentAmmoInPack;
    }
}

void Planks(Json& seen) {
    const game::PlankManager* planks = FindObjectOfType<game::PlankManager>();
    if (!planks) return;
    for (size_t i = 0; i < planks->planks.size(); ++i)
        seen[Key(game::keys::PlankIsBuying, i)] = planks->planks[i].isBuying ? 1 : 0;
    seen[game::keys::CurrentPlankID] = planks->currentPlankID;
}

void CarParts(Json& seen) {
    const game::CarManager* car = FindObjectOfType<game::CarManager>();
    if (!car) return;
    namespace keys = game::keys;
    // Numbered by place in the vector, unlike the weapon keys, which take the item's ID:
    // reordering the parts would pair them with each other's keys.
    for (size_t i = 0; i < car->carDetails.size(); ++i) {
        const game::CarManager::CarDetails& part = car->carDetails[i];
        seen[Key(keys::CarDetailsCollected, i)] = part.detailsCollected;
        seen[Key(keys::CarDetailsIsCollected, i)] = part.isCollected ? 1 : 0;
        seen[Key(keys::CarDetailsIsShown, i)] = part.isShown ? 1 : 0;
    }
    seen[keys::NextLootWave] = car->nextLootWave;
}

// The value every reader gets for a key the store does not hold.
bool IsDefault(const Json& v) { return v.is_array() ? v.empty() : v == 0; }
}  // namespace

Json SeenProgress(const game::GameplayManager& gm, const game::PlayerInventory* inventory, bool tutorialCleared) {
    namespace keys = game::keys;
    Json seen = Json::object();
    seen[keys::CurrentWave] = gm.currentWave;
    seen[keys::CurrentLevel] = gm.currentLevel;
    seen[keys::WavesOnLevels] = gm.wavesOnLevels;
    seen[keys::PlayerMoney] = gm.playerMoney;
    seen[keys::KillCount] = gm.killCount;
    for (size_t i = 0; i < gm.levels.size(); ++i) seen[Key(keys::OpenLevel, i)] = gm.levels[i].isOpen ? 1 : 0;
    if (inventory) Items(*inventory, seen);
    Planks(seen);
    CarParts(seen);
    if (tutorialCleared) seen[keys::NeedTutorial] = 0;
    return seen;
}

std::vector<std::string> CheckStore(const Json& seen) {
    SecureStore* secure = SecureStore::Current();
    if (!secure) return {"no store"};
    std::vector<std::string> wrong;
    for (const auto& [key, value] : seen.items()) {
        // A key may be missing when the bot saw 0 or an empty array. A wave of 12 without its key
        // is reported, and so is a missing [0, 0], which is not empty.
        if (!game::GameStore::Has(key)) {
            if (!IsDefault(value)) wrong.push_back(key + " is not in the store, the bot saw " + value.dump());
            continue;
        }
        Json stored;
        if (value.is_array()) {
            const std::vector<int32_t> a = game::GameStore::GetIntArray(key);
            stored = Json(std::vector<int>(a.begin(), a.end()));
        } else {
            stored = game::GameStore::PlainInt(key);
        }
        // The check entry is looked at only when the values agree, so a key gives one message at
        // most.
        if (stored != value)
            wrong.push_back(key + " is " + stored.dump() + " in the store, the bot saw " + value.dump());
        else if (!secure->Verify(key))
            wrong.push_back(key + " fails its check entry");
    }
    // Covers keys the bot did not see; those in `seen` are passed over so that none is listed
    // twice.
    for (const std::string& key : secure->TamperedKeys())
        if (!seen.contains(key)) wrong.push_back(key + " is tampered with");
    return wrong;
}

}  // namespace app
