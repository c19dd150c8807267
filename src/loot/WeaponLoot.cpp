/*
 * Gives the player one skin part per pickup, or money when no skin can take one. The trigger first
 * settles which weapon and skin receive the part, then moves the tutorial on if it was waiting,
 * books the part, and saves the total. Both outcomes end by taking the loot away. The partners
 * have to be looked up in Start before the first touch.
 */
#include "loot/WeaponLoot.h"

#include "combat/SkinManager.h"
#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "loot/LootMessages.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "ui/GUIManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

namespace {
constexpr int kFirstSkinParts = 5;  // up to this many parts found before, skin 0 of weapon 0 comes first
}

void WeaponLoot::Start() {
    common_.Find(*gameObject());
    skinManager = FindObjectOfType<SkinManager>();
    tutorialManager_ = FindObjectOfType<TutorialManager>();
}

void WeaponLoot::OnTriggerEnter(Collider& other) {
    if (taken_ || !PickupCommon::IsPlayer(other)) return;
    taken_ = true;
    common_.Picked();
    SkinManager* skins = skinManager.Get();
    Transform* parent = transform()->parent();
    // With every skin complete there is no part left to give: the loot pays as money.
    if (!skins || !skins->AnySkinIncomplete()) {
        // This path returns before the stored part total is touched, so loot paid as money does
        // not count as a part.
        PayAsMoney();
        PickupCommon::TakeAway(parent ? parent->gameObject() : gameObject());
        return;
    }
    const int found = GameStore::GetInt(keys::SkinsCountCollected);
    int weapon = 0, skin = 0;
    // The total is read before this part is added: values 0 to 5 pass, which makes six parts,
    // unless the first skin is missing or complete sooner.
    if (!(found <= kFirstSkinParts && skins->Find(0, 0) && !skins->CheckSkinCollected(0, 0))) {
        const int weapons = static_cast<int>(skins->weaponSkins.size());
        // Draws until an existing, incomplete skin comes up. The loop can end only because
        // AnySkinIncomplete has just confirmed that there is one.
        do {
            weapon = Random::Range(0, weapons);
            skin = Random::Range(0, static_cast<int>(skins->weaponSkins[static_cast<size_t>(weapon)].skins.size()));
        } while (!skins->Find(weapon, skin) || skins->CheckSkinCollected(weapon, skin));
    }
    // Only the first part, with a stored total of 0, can move the tutorial on, and only from stage
    // 2.
    if (found == 0 && tutorialManager_ && tutorialManager_->IsSecretTutorial() &&
        tutorialManager_->SecretTutorialStage() == 2)
        tutorialManager_->NextSecretTutorialStage();
    skins->AddCollectDetail(weapon, skin, 1);
    GameStore::SetInt(keys::SkinsCountCollected, found + 1);
    // Find cannot give null here, since both ways of choosing the pair have tested it.
    if (LootMessages* m = common_.lootMessages.Get())
        m->ShowLootMessage("+1 " + SkinManager::DisplayName(*skins->Find(weapon, skin)), icon);
    PickupCommon::TakeAway(parent ? parent->gameObject() : gameObject());
}

// Paid like a money pickup: the default amount, the level's share and a little luck.
void WeaponLoot::PayAsMoney() {
    GameplayManager* gm = common_.gameManager.Get();
    const int serial = gm ? gm->GetSerialNumberOfCurrentLevel() : 0;
    // A base of 400 on serial number 2 with a draw of -30 pays 400 + 200 - 30 = 570.
    const int amount = moneyCount + 100 * serial + Random::Range(-50, 150);
    if (gm) gm->AddMoney(amount);
    if (LootMessages* m = common_.lootMessages.Get()) m->ShowLootMessage("+$" + std::to_string(amount), moneyIcon);
    if (GUIManager* g = common_.guiManager.Get()) g->PlayMoneyAnimation();
}

EMBERLINE_REGISTER(WeaponLoot, platform::Behaviour) {
    t.Field("icon", &WeaponLoot::icon)
        .Field("moneyIcon", &WeaponLoot::moneyIcon)
        .Field("moneyCount", &WeaponLoot::moneyCount)
        .Field("skinManager", &WeaponLoot::skinManager);
}

}  // namespace game
