/*
 * Builds the offers from PlayerInventory's shopList by copying template objects under content.
 * Enabling the window rebuilds the list, and GUIShopWeaponCollector calls UpdateWeaponShop again
 * after a sale. Each weapon tile receives the shared shop entry itself, so a change of ownership
 * is visible to both the tile and the inventory.
 */
#include "items/GUIWeaponShop.h"

#include "core/GameplayManager.h"
#include "items/GUIShopWeaponCollector.h"
#include "items/PlayerInventory.h"
#include "items/ShopRows.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "services/OrloSdk.h"

using namespace platform;

namespace game {

void GUIWeaponShop::OnEnable() {
    UpdateWeaponShop();
    gameManager = FindObjectOfType<GameplayManager>();
    // Paired with the hideInter call in OnDisable.
    Orlo::Sdk::showInter();
}

void GUIWeaponShop::OnDisable() { Orlo::Sdk::hideInter(); }

void GUIWeaponShop::UpdateWeaponShop() {
    currentInventory = FindObjectOfType<PlayerInventory>();
    GameObject* parent = content.Get();
    // Old rows go first, since every call builds the whole list again and would otherwise add to
    // it.
    rows::Clear(parent);
    // The money tiles are copied before the inventory is tested, so they appear even when no
    // inventory or weapon template is found. A template that is not set is skipped.
    for (const Ref<GameObject>* tpl : {&shopMoneyItem, &bigMoneyItem, &hugeMoneyItem})
        if (GameObject* t = tpl->Get()) rows::Copy(*t, parent)->SetActive(true);
    PlayerInventory* inventory = currentInventory.Get();
    GameObject* tpl = shopWeaponItem.Get();
    if (!inventory || !tpl) return;
    for (const PlayerInventory::Entry& entry : inventory->shopList) {
        // Three kinds of entry get no tile: those without a record, those with a negative position
        // and those already owned. An unowned entry keeps the default position 0 and so passes.
        if (!entry->item || entry->inventoryIndex < 0 || entry->isBuying) continue;
        GameObject* tile = rows::Copy(*tpl, parent);
        // The entry must be set before SetActive, because the tile's Start reads its icon, name
        // and price from it.
        if (auto* c = tile->GetComponent<GUIShopWeaponCollector>()) c->weaponItem = entry;
        tile->SetActive(true);
    }
}

std::vector<int> GUIWeaponShop::OfferedIds() const {
    std::vector<int> ids;
    if (GameObject* parent = content.Get())
        for (Transform* child : parent->transform()->children()) {
            // Cleared rows can still be children while they await destruction; without this test a
            // rebuild from 5 tiles to 4 could report 9 ids.
            if (child->gameObject()->IsPendingDestroy()) continue;
            // The money tiles carry no weapon entry and drop out here.
            if (auto* c = child->gameObject()->GetComponent<GUIShopWeaponCollector>();
                c && c->weaponItem && c->weaponItem->item)
                ids.push_back(c->weaponItem->item->itemID);
        }
    return ids;
}

EMBERLINE_REGISTER(GUIWeaponShop, platform::Behaviour) {
    t.Field("headerText", &GUIWeaponShop::headerText)
        .Field("content", &GUIWeaponShop::content)
        .Field("shopWeaponItem", &GUIWeaponShop::shopWeaponItem)
        .Field("shopMoneyItem", &GUIWeaponShop::shopMoneyItem)
        .Field("bigMoneyItem", &GUIWeaponShop::bigMoneyItem)
        .Field("hugeMoneyItem", &GUIWeaponShop::hugeMoneyItem)
        .Field("currentInventory", &GUIWeaponShop::currentInventory)
        .Field("gameManager", &GUIWeaponShop::gameManager)
        .Property("offeredIds", &GUIWeaponShop::OfferedIds)
        .Method("UpdateWeaponShop", &GUIWeaponShop::UpdateWeaponShop);
}

}  // namespace game
