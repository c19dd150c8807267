// The catalogue, the inventory and the weapon bar on the real weapon prefabs:
// ownership and slots from the store, the starting weapon, switching, buying.
#include <algorithm>
#include <string>
#include <vector>

#include "combat/WeaponWorld.h"
#include "core/GameStore.h"
#include "items/GUIShortcut.h"
#include "platform/core/InputEvents.h"
#include "platform/ui/Image.h"

using namespace platform;
using game::GameStore;

namespace {

// The tests refer to these prefabs by item id: machete 1, pistol 2, rifle 4, hand grenade 11,
// medic bag 31.
const std::vector<std::string> kCatalogue = {"weapon_machete", "weapon_pistol", "weapon_rifle", "weapon_handgrenade",
                                             "medic_bag"};
// Rifle 4 and grenade 11 are left out on purpose: they are what the tests buy, or mark as bought
// through a WeaponID key.
const std::vector<int> kStarters = {1, 2, 31};  // machete (slot 2), pistol (slot 1), medic bag (slot 8)

// Adds short lookups and a store reset to the shared weapon world. A test first writes the saved
// keys it needs and then calls Catalogue, which builds the items, the inventory and the switcher
// from them.
class InventoryTest : public WeaponWorld {
protected:
    // Converts to false when the id is not owned. Most tests dereference it directly because they
    // have just made the item owned.
    game::PlayerInventory::Entry Owned(int id) const { return inventory->GetItemByItemID(id); }
    GameObject* ItemObject(int id) const { return items->GetItemDataByID(id)->gameObject(); }
    // An empty saved game, as on a first start.
    void FreshStore() {
        StoreOptions o;
        o.inMemory = true;
        // The secure store is built on a reference to the plain one, so it has to go before the
        // assignment below replaces the store it refers to.
        secure.reset();
        store = KeyValueStore::Open("", o);
        secure = std::make_unique<SecureStore>(*store, "test-secret");
        // Both current pointers are raw, so they must be moved to the new objects; otherwise
        // lookups would still go to the stores just destroyed.
        KeyValueStore::SetCurrent(store.get());
        SecureStore::SetCurrent(secure.get());
    }
};

TEST_F(InventoryTest, FreshStoreOwnsTheStarterItemsOnTheirSlotsWithThePistolInHand) {
    Catalogue(kCatalogue, kStarters);
    EXPECT_TRUE(inventory->isReady);
    EXPECT_EQ(inventory->OwnedIds(), (std::vector<int>{1, 2, 31}));
    // Runs parallel to OwnedIds: item 1 is on slot 2, item 2 on slot 1 and item 31 on slot 8.
    EXPECT_EQ(inventory->OwnedShortcuts(), (std::vector<int>{2, 1, 8}));
    // The saved keys map the other way, from slot to item id, so Shortcut1 holds 2, the pistol.
    EXPECT_EQ(GameStore::PlainInt("Shortcut1"), 2);
    EXPECT_EQ(GameStore::PlainInt("Shortcut2"), 1);
    EXPECT_EQ(GameStore::PlainInt("Shortcut8"), 31);
    EXPECT_EQ(Owned(31)->count, 1);
    // The shop lists what the catalogue has beyond the starters.
    EXPECT_EQ(inventory->ShopIds(), (std::vector<int>{4, 11}));
    // Slot 1 holds the pistol: it is the one weapon in hand; the medic bag stays as it is.
    EXPECT_TRUE(switcher->isInit);
    EXPECT_EQ(switcher->currentGun, 2);
    for (int id : {1, 4, 11}) EXPECT_FALSE(ItemObject(id)->activeSelf()) << id;
    EXPECT_TRUE(ItemObject(2)->activeSelf());
    EXPECT_TRUE(ItemObject(31)->activeSelf());
}

TEST_F(InventoryTest, SavedStateDecidesOwnershipSlotsAndTheStartingWeapon) {
    // One saved game and what must come of it. Entries in slots match owned by position, and 0
    // means owned but on no slot. In the third case Shortcut1 and Shortcut3 both name the rifle:
    // it sits on its own slot 3, the pistol is pushed off slot 1 and gets 0, and the rifle is in
    // hand because the lowest key names it.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> store;
        std::vector<int> starters;
        std::vector<int> owned, slots;
        int inHand;
    } cases[] = {
        {"a starter slot taken by another item keeps the starter off the bar",
         {{"Shortcut2", 4}},
         kStarters,
         {1, 2, 31},
         {0, 1, 8},
         2},
        {"a bought slot-6 item sits on slot 6 whatever the key says",
         {{"WeaponID11", 1}, {"Shortcut6", 99}},
         kStarters,
         {1, 2, 11, 31},
         {2, 1, 6, 8},
         2},
        {"a bought item on its own slot; the lowest slot key wins",
         {{"WeaponID4", 1}, {"Shortcut3", 4}, {"Shortcut1", 4}},
         kStarters,
         {1, 2, 4, 31},
         {2, 0, 3, 8},
         4},
        {"the first slot key names an item not owned: the second owned entry",
         {{"Shortcut1", 4}, {"Shortcut3", 11}, {"WeaponID11", 1}},
         kStarters,
         {1, 2, 11, 31},
         {2, 0, 6, 8},
         2},
        {"one entry only: the first owned weapon, not a missing second entry", {{"Shortcut1", 4}}, {1}, {1}, {2}, 1},
        {"a medic bag count comes from the store", {{"MedicBagCount", 4}}, kStarters, {1, 2, 31}, {2, 1, 8}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStore();
        // The keys go in before Catalogue, since ownership, slots and the starting weapon are
        // worked out while the inventory is built.
        for (const auto& [key, value] : c.store) GameStore::PlainSetInt(key, value);
        Catalogue(kCatalogue, c.starters);
        EXPECT_EQ(inventory->OwnedIds(), c.owned);
        EXPECT_EQ(inventory->OwnedShortcuts(), c.slots);
        EXPECT_EQ(switcher->currentGun, c.inHand);
        // The case with machete 1 as its only starter has no bag, so the count is checked only
        // where there is one. With no saved count the bag starts at 1.
        if (auto bag = Owned(31)) {
            EXPECT_EQ(bag->count, GameStore::PlainInt("MedicBagCount", 1));
        }
        // Only the first case seeds Shortcut2, with 4, and that value must survive although the
        // rifle is not owned. In the others the machete claims slot 2 and the key becomes 1. The
        // test looks at the first seeded pair only, so a new case that seeds Shortcut2 must list
        // it first.
        EXPECT_EQ(GameStore::PlainInt("Shortcut2"), c.store.empty() || c.store[0].first != "Shortcut2" ? 1 : 4)
            << "the key is never corrected";
        // Each case builds a full set of items, so the old one is removed before the next. The
        // item list is still read after its owner has been passed to Destroy, so this relies on
        // the objects staying readable until the frame below has run.
        for (auto* o : {inventoryHost, items->gameObject()}) Destroy(o);
        for (const auto& ref : items->itemsList) Destroy(ref->gameObject());
        Frames(1, kDt);
    }
}

TEST_F(InventoryTest, SavedMagazinesComeBackForEveryWeaponOwnedOrNot) {
    // Only the pistol, id 2, is owned here. The rifle and the grenade sit in the shop and must get
    // their counts back all the same.
    struct Case {
        int id, mag, pack;
    } cases[] = {{2, 12, 40}, {4, 7, 0}, {11, 1, 2}};
    for (const Case& c : cases) {
        // The item id is part of the key, so the pistol's magazine is saved under
        // CurrentAmmoInMag2.
        GameStore::SetInt("CurrentAmmoInMag" + std::to_string(c.id), c.mag);
        GameStore::SetInt("CurrentAmmoInPack" + std::to_string(c.id), c.pack);
    }
    Catalogue(kCatalogue, kStarters);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* arm = ItemObject(c.id)->GetComponent<game::ArmControllerScript>();
        EXPECT_EQ(arm->currentAmmoInMag, c.mag);
        EXPECT_EQ(arm->currentAmmoInPack, c.pack);
    }
    // Without saved counts a weapon starts with its magazine full from the starting reserve.
    auto* machete = ItemObject(1)->GetComponent<game::ArmControllerScript>();
    EXPECT_EQ(machete->maxAmmoInPack, 1);
}

TEST_F(InventoryTest, BuyingAndPuttingOnASlotMakesTheWeaponTheOneInHand) {
    Catalogue(kCatalogue, kStarters);
    game::ItemData* rifle = items->GetItemDataByID(4);
    // Changes the entry in memory only. The saved Shortcut1 key still names the pistol, which
    // decides the weapon in hand after the restart at the end.
    Owned(2)->shortcutIndex = 3;  // someone else sits on the rifle's slot
    // Slot 0 makes the rifle owned without placing it; SetShortcutItem then does the placing, so
    // freeing the slot is tested apart from buying.
    ASSERT_TRUE(inventory->AddItem(rifle, 0));
    inventory->SetShortcutItem(rifle, rifle->availableShortcut);
    EXPECT_EQ(Owned(2)->shortcutIndex, 0) << "the slot is freed";
    EXPECT_EQ(Owned(4)->shortcutIndex, 3);
    EXPECT_EQ(GameStore::PlainInt("Shortcut3"), 4);
    EXPECT_TRUE(GameStore::PlainBool("WeaponID4"));
    // No frame has run since the purchase, so the switch has to happen inside the call.
    EXPECT_EQ(switcher->currentGun, 4);
    EXPECT_TRUE(rifle->gameObject()->activeSelf());
    EXPECT_FALSE(ItemObject(2)->activeSelf());
    // The shop stops offering it; the inventory has its own new entry until the next start.
    auto shopEntry = std::find_if(inventory->shopList.begin(), inventory->shopList.end(),
                                  [&](const auto& e) { return e->item.Get() == rifle; });
    ASSERT_NE(shopEntry, inventory->shopList.end());
    EXPECT_TRUE((*shopEntry)->isBuying);
    // The pointers are compared because both entries describe the same rifle: until a restart, a
    // change to one entry does not show in the other.
    EXPECT_NE(shopEntry->get(), Owned(4).get());
    // A null item is refused with false.
    EXPECT_FALSE(inventory->AddItem(nullptr, 3));

    // Rebuilds the inventory from what was saved, so only changes that reached the store survive.
    RestartInventory();
    auto again = std::find_if(inventory->shopList.begin(), inventory->shopList.end(),
                              [&](const auto& e) { return e->item.Get() == rifle; });
    EXPECT_EQ(again->get(), Owned(4).get()) << "one shared entry after a restart";
    const std::vector<int> owned = inventory->OwnedIds();
    // Sharing the entry between the shop and the inventory must not list the rifle twice among the
    // owned items.
    EXPECT_EQ(std::count(owned.begin(), owned.end(), 4), 1);
    EXPECT_EQ(switcher->currentGun, 2) << "Shortcut1 still names the pistol";
}

TEST_F(InventoryTest, SwitchingSetsTheHudModesOfTheWeaponInHand) {
    // The grenade is no starter, so it has to be marked as bought before it can be switched to.
    GameStore::PlainSetInt("WeaponID11", 1);
    Catalogue(kCatalogue, kStarters);
    // Covers three HUD modes: nothing for the machete, ammo only for the grenade, and ammo with
    // buttons for the pistol. The pistol starts in hand and comes last, so each step is a real
    // change of weapon.
    struct Case {
        int id;
        bool ammoText, buttons;
    } cases[] = {{1, false, false}, {11, true, false}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Set again for every case, because the switch before has already cleared it.
        input->SetZoom(true);
        switcher->ChangeGun(Owned(c.id).get());
        Frames(1, kDt);
        EXPECT_EQ(gui->showAmmoText, c.ammoText);
        EXPECT_EQ(gui->showButtons, c.buttons);
        EXPECT_EQ(zoomButton->activeSelf(), c.buttons);
        EXPECT_EQ(reloadButton->activeSelf(), c.buttons);
        EXPECT_EQ(ammoLeft->text.empty(), !c.ammoText);
        EXPECT_FALSE(input->zoom()) << "a switch drops the aim";
    }
}

TEST_F(InventoryTest, ShortcutButtonsShowTheirSlotAndSwitchOnTheirKey) {
    Catalogue(kCatalogue, kStarters);
    std::vector<std::pair<int, game::GUIShortcut*>> buttons;
    std::vector<Image*> icons;
    for (auto [slot, key] : std::vector<std::pair<int, Key>>{{1, Key::Digit1}, {2, Key::Digit2}, {3, Key::Digit3}}) {
        GameObject* o = GameObject::Create("Shortcut" + std::to_string(slot), canvas->transform());
        // The object stays inactive until its slot, key and icon are set, so the component never
        // becomes active half configured.
        o->SetActive(false);
        auto* b = o->AddComponent<game::GUIShortcut>();
        b->shortcutIndex = slot;
        b->key = key;
        Image* icon = GameObject::Create("Icon", o->transform())->AddComponent<Image>();
        b->icon = icon;
        o->SetActive(true);
        buttons.push_back({slot, b});
        icons.push_back(icon);
    }
    Frames(1, kDt);
    EXPECT_TRUE(icons[0]->IsEnabled());
    // Buttons go by slot and not by item id: slot 1 shows the pistol, which is item 2.
    EXPECT_EQ(icons[0]->sprite, "icon_pistol");
    EXPECT_EQ(icons[1]->sprite, "icon_machete");
    EXPECT_FALSE(icons[2]->IsEnabled()) << "nothing on slot 3";

    // Digit2 stands for slot 2, which holds the machete, so the weapon in hand becomes item 1.
    InputEvents::Instance().AddKey({Key::Digit2, true});
    Frames(1, kDt);
    EXPECT_EQ(switcher->currentGun, 1);
    InputEvents::Instance().AddKey({Key::Digit3, true});
    Frames(1, kDt);
    EXPECT_EQ(switcher->currentGun, 1) << "an empty slot does nothing";

    // A weapon bought in the shop shows on its button after the next frame and is in hand at once.
    game::ItemData* rifle = items->GetItemDataByID(4);
    // Here the slot is passed to AddItem as well, unlike in the buying test, which passes 0 and
    // leaves the placing to SetShortcutItem.
    inventory->AddItem(rifle, rifle->availableShortcut);
    inventory->SetShortcutItem(rifle, rifle->availableShortcut);
    EXPECT_EQ(switcher->currentGun, 4);
    Frames(1, kDt);
    EXPECT_TRUE(icons[2]->IsEnabled());
    EXPECT_EQ(icons[2]->sprite, "icon_rifle");
}

}  // namespace

namespace {

TEST_F(InventoryTest, MedicBagButtonHealsWithOneBagOnlyWhenThePlayerIsHurt) {
    // Saved before Catalogue so that the bag entry starts with three.
    GameStore::SetInt("MedicBagCount", 3);
    Catalogue(kCatalogue, kStarters);
    GameObject* o = GameObject::Create("MedicBagShortcut", canvas->transform());
    o->SetActive(false);
    // The same component serves weapons and the medic bag; here it sits on slot 8 and has a count
    // label.
    auto* button = o->AddComponent<game::GUIShortcut>();
    button->shortcutIndex = 8;
    button->key = Key::Digit8;
    Text* count = GameObject::Create("Count", o->transform())->AddComponent<Text>();
    button->count = count;
    o->SetActive(true);
    Frames(2, kDt);
    EXPECT_EQ(count->text, "3");

    button->UseMedicItem();  // full health: nothing used
    Frames(1, kDt);
    EXPECT_EQ(count->text, "3");
    EXPECT_EQ(GameStore::PlainInt("MedicBagCount"), 3);

    // Any value below full health would do; 40 is also the mark that the healed value must exceed.
    playerHealth->currentHP = 40;
    InputEvents::Instance().AddKey({Key::Digit8, true});  // the key on the medic button uses a bag too
    Frames(1, kDt);
    EXPECT_GT(playerHealth->currentHP, 40);
    // The label and the saved count must drop together, from 3 to 2, so that a restart does not
    // give the bag back.
    EXPECT_EQ(count->text, "2");
    EXPECT_EQ(GameStore::PlainInt("MedicBagCount"), 2);
    EXPECT_EQ(switcher->currentGun, 2) << "the bag is no weapon to take in hand";
}

}  // namespace
