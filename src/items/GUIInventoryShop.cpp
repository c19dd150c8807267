/*
 * Builds the list of owned items in the shop window. Each update looks up the inventory, the money
 * manager and the tutorial again, clears the rows and copies the matching template for each entry
 * that qualifies. A row receives the inventory's own entry, so its purchases change the inventory
 * directly. The update ends by setting the close buttons for the tutorial stage, and RowIds reads
 * the item ids back from the rows themselves.
 */
#include "items/GUIInventoryShop.h"

#include "core/GameplayManager.h"
#include "core/TutorialHooks.h"
#include "items/GUIInventoryItemCollector.h"
#include "items/GUIInventoryWeaponCollector.h"
#include "items/PlayerInventory.h"
#include "items/ShopRows.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

void GUIInventoryShop::OnEnable() { UpdateInventoryShop(); }

void GUIInventoryShop::UpdateInventoryShop() {
    currentInventory = FindObjectOfType<PlayerInventory>();
    gameManager = FindObjectOfType<GameplayManager>();
    tutorialManager_ = tutorial::Find();
    GameObject* parent = content.Get();
    rows::Clear(parent);
    if (PlayerInventory* inventory = currentInventory.Get()) {
        for (const PlayerInventory::Entry& entry : inventory->itemsList) {
            const ItemData* item = entry->item.Get();
            // A row needs an item, an inventoryIndex of 0 or more and isBuying set; entries
            // failing any of these stay out of the list.
            if (!item || entry->inventoryIndex < 0 || !entry->isBuying) continue;
            GameObject* tpl = (item->usableItem ? inventoryUsableItem : inventoryWeaponItem).Get();
            if (!tpl) continue;
            GameObject* row = rows::Copy(*tpl, parent);
            // Whichever collector the copy carries gets the entry before the row is activated,
            // because the collector's Start reads it to fill the row.
            if (auto* c = row->GetComponent<GUIInventoryItemCollector>()) c->inventoryItem = entry;
            if (auto* c = row->GetComponent<GUIInventoryWeaponCollector>()) c->weaponItem = entry;
            row->SetActive(true);
        }
    }
    // The tutorial's purchase comes first: closed at stage 12, open again at 14.
    for (int stage : {12, 14}) {
        // At other stages the buttons are left alone, so closing stays locked after stage 12 until
        // an update runs at stage 14.
        if (!tutorial::RunningAt(tutorialManager_, stage)) continue;
        for (const Ref<Button>* b : {&closeButton_1, &closeButton_2})
            if (Button* close = b->Get()) close->interactable = stage == 14;
    }
}

std::vector<int> GUIInventoryShop::RowIds() const {
    std::vector<int> ids;
    if (GameObject* parent = content.Get())
        for (Transform* child : parent->transform()->children()) {
            GameObject* o = child->gameObject();
            // Rows marked for destruction can still be among the children. Without this test, a
            // read straight after a rebuild could return old ids beside the new ones.
            if (o->IsPendingDestroy()) continue;
            if (auto* c = o->GetComponent<GUIInventoryWeaponCollector>(); c && c->weaponItem && c->weaponItem->item)
                ids.push_back(c->weaponItem->item->itemID);
            if (auto* c = o->GetComponent<GUIInventoryItemCollector>(); c && c->inventoryItem && c->inventoryItem->item)
                ids.push_back(c->inventoryItem->item->itemID);
        }
    return ids;
}

EMBERLINE_REGISTER(GUIInventoryShop, platform::Behaviour) {
    t.Field("headerText", &GUIInventoryShop::headerText)
        .Field("content", &GUIInventoryShop::content)
        .Field("inventoryWeaponItem", &GUIInventoryShop::inventoryWeaponItem)
        .Field("inventoryUsableItem", &GUIInventoryShop::inventoryUsableItem)
        .Field("closeButton_1", &GUIInventoryShop::closeButton_1)
        .Field("closeButton_2", &GUIInventoryShop::closeButton_2)
        .Field("currentInventory", &GUIInventoryShop::currentInventory)
        .Field("gameManager", &GUIInventoryShop::gameManager)
        .Property("rowIds", &GUIInventoryShop::RowIds)
        .Method("UpdateInventoryShop", &GUIInventoryShop::UpdateInventoryShop);
}

}  // namespace game
