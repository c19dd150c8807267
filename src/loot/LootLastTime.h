#pragma once
// Sits on every loot object a loot zone makes: the pickup tells it when the
// player took the loot, and it saves the moment for its room and lets the
// zone start the refill countdown.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class LootZone;

class LootLastTime : public platform::Behaviour {
public:
    int secretID = 0;                  // the room the loot came from
    platform::Ref<LootZone> lootZone;  // set by the zone when it makes the loot

    void OnPlayerLoot();
};

}  // namespace game
