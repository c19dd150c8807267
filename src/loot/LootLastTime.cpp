/*
 * Saves the moment of a pickup under the room's key, then has the zone start its wait from it.
 */
#include "loot/LootLastTime.h"

#include <string>

#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "loot/LootZone.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

// The save comes first because ActivateTimer reads this same key.
void LootLastTime::OnPlayerLoot() {
    GameStore::SetNow(keys::TimeLastLoot + std::to_string(secretID));
    if (LootZone* zone = lootZone.Get()) zone->ActivateTimer();
}

EMBERLINE_REGISTER(LootLastTime, platform::Behaviour) {
    t.Field("secretID", &LootLastTime::secretID)
        .Field("lootZone", &LootLastTime::lootZone)
        .Method("OnPlayerLoot", &LootLastTime::OnPlayerLoot);
}

}  // namespace game
