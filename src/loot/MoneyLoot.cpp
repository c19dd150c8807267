/*
 * Pays the player once when he touches the loot, then shows the amount and removes the object, or
 * its parent if it has one. The partners come from the shared lookup at start.
 */
#include "loot/MoneyLoot.h"

#include "core/GameplayManager.h"
#include "loot/LootMessages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace game {

void MoneyLoot::Start() { common_.Find(*gameObject()); }

void MoneyLoot::OnTriggerEnter(Collider& other) {
    if (taken_ || !PickupCommon::IsPlayer(other)) return;
    taken_ = true;
    common_.Picked();
    GameplayManager* gm = common_.gameManager.Get();
    const int serial = gm ? gm->GetSerialNumberOfCurrentLevel() : 0;
    // With the default 400, serial number 3 and a draw of 20 this pays 400 + 300 + 20 = 720.
    // Without a manager the message still appears, but nothing is paid.
    const int amount = moneyCount + 100 * serial + Random::Range(-50, 150);
    if (gm) gm->AddMoney(amount);
    if (LootMessages* m = common_.lootMessages.Get()) m->ShowLootMessage("+$" + std::to_string(amount), icon);
    if (GUIManager* g = common_.guiManager.Get()) g->PlayMoneyAnimation();
    Transform* parent = transform()->parent();
    PickupCommon::TakeAway(parent ? parent->gameObject() : gameObject());
}

EMBERLINE_REGISTER(MoneyLoot, platform::Behaviour) {
    t.Field("icon", &MoneyLoot::icon).Field("moneyCount", &MoneyLoot::moneyCount);
}

}  // namespace game
