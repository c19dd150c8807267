/*
 * Buys weapons, magazines and medic bags in the running game, sending one command at a time and
 * using each answer to choose the next. OpenShop brings a test to the open window with a known sum
 * of money, Row finds the tile or row of an item by its ID, and the tests press buttons below that
 * path. Results are checked in three places that must agree: the texts in the window, the live
 * fields of the game and the saved store. A few frames pass after a press before the next reading.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/LiveGame.h"
#include "support/RunGame.h"

using platform::Json;

// The weapon shop of the real game scene, played from a live console as a
// new player would: walk to the counter, open the window with the on-screen
// button, press the tiles and rows.
class ShopFlowTest : public GameRunTest {
protected:
    ShopFlowTest() : GameRunTest("shopflow.db") {}

    // A refused command is recorded as a failure with the full transcript, but the answer is still
    // returned and the test goes on. Here "ok" is about the command itself: a press on a disabled
    // button is ok and reports "clicked" as false.
    Json Ok(LiveGame& game, const std::string& command) {
        Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump() << "\n" << game.Transcript();
        return answer;
    }
    Json Get(LiveGame& game, const std::string& path) { return Ok(game, "get " + path)["value"]; }

    // The game at the base with `money`, standing in the shop zone with the window open.
    void OpenShop(LiveGame& game, int money) {
        // Both values must be in the store before the scene loads, since the scene starts from
        // them.
        Ok(game, "store set NeedTutorial false");
        Ok(game, "store set PlayerMoney " + std::to_string(money));
        Ok(game, "load GameScene");
        // The weapons must be set up before the walk; a fixed number of frames could be too few.
        Ok(game, "wait-until FP_SwitchWeapon.isInit == true 10");
        ASSERT_EQ(Ok(game, "walk-to WeaponShopZone 30")["reached"], true);
        Ok(game, "frames 2");
        ASSERT_EQ(Ok(game, "press ShopButton")["clicked"], true) << game.Transcript();
        Ok(game, "frames 2");
    }

    // The address of the offers tile or inventory row showing `itemID`, or empty.
    std::string Row(LiveGame& game, const std::string& name, const std::string& component, int itemID) {
        // One command reads the item ID of every active object with that name. The answers and the
        // paths run in parallel, so position i in one belongs to position i in the other.
        const Json answer = Ok(game, "each " + name + " active get {}:" + component + ".itemID");
        for (size_t i = 0; i < answer["answers"].size(); ++i)
            if (answer["answers"][i]["value"] == itemID) return answer["paths"][i].get<std::string>();
        // An empty path means the item is not shown. Callers that keep the path assert on it
        // first, as a button path built from it would lead nowhere.
        return {};
    }
};

TEST_F(ShopFlowTest, ARifleForExactlyItsPriceGoesIntoTheHandsAndOntoItsSlotButNotForOneLess) {
    LiveGame game(Args());
    OpenShop(game, 1499);
    EXPECT_EQ(Get(game, "WeaponShop.isShoping"), true);
    // The pistol (2) and the machete (1) are already owned, so they are not on offer.
    EXPECT_EQ(Get(game, "GUIWeaponShop.offeredIds"), Json::array({4, 5, 7, 8, 9, 10, 11}));
    std::string rifle = Row(game, "ShopWeaponItem", "GUIShopWeaponCollector", 4);
    ASSERT_FALSE(rifle.empty()) << game.Transcript();
    EXPECT_EQ(Ok(game, "text " + rifle + "/BuyButton/Text")["text"], "$1500");
    EXPECT_EQ(Ok(game, "press " + rifle + "/BuyButton")["clicked"], false) << "one short of the price";
    EXPECT_EQ(Get(game, "GameplayManager.playerMoney"), 1499);

    // One more makes exactly 1500. The same button that refused at 1499 must now take the click,
    // which pins the comparison to "at least the price" and leaves a balance of 0.
    Ok(game, "call GameplayManager.AddMoney 1");
    Ok(game, "frames 2");
    EXPECT_EQ(Ok(game, "press " + rifle + "/BuyButton")["clicked"], true);
    Ok(game, "frames 2");
    EXPECT_EQ(Get(game, "GameplayManager.playerMoney"), 0);
    EXPECT_EQ(Ok(game, "store get PlayerMoney")["value"], 0);
    EXPECT_EQ(Get(game, "FP_SwitchWeapon.currentGun"), 4) << "the rifle is in hand at once";
    EXPECT_EQ(Ok(game, "store get Shortcut3")["value"], 4) << "and on its slot";
    EXPECT_EQ(Ok(game, "store get WeaponID4")["value"], 1);
    // The bought rifle moves from one list to the other: 4 leaves the offers and goes to the end
    // of the inventory.
    EXPECT_EQ(Get(game, "GUIWeaponShop.offeredIds"), Json::array({5, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Get(game, "GUIInventoryShop.rowIds"), Json::array({1, 2, 31, 4}));

    // Every weapon sits on its own slot, so no use button is on; two weapons of one
    // slot (the minigun and the flamethrower) take turns on it.
    const std::string rifleRow = Row(game, "InventoryWeaponItem", "GUIInventoryWeaponCollector", 4);
    ASSERT_FALSE(rifleRow.empty());
    // The first number is the loaded magazine, the second the reserve.
    EXPECT_EQ(Ok(game, "text " + rifleRow + "/Info/Ammo")["text"], "30 / 60");
    EXPECT_EQ(Ok(game, "press " + rifleRow + "/UseButton")["clicked"], false);
    // 12500 is the price of weapons 7 and 8 together, so the balance is 0 again after both
    // purchases and stays 0 when they are swapped.
    Ok(game, "call GameplayManager.AddMoney 12500");
    Ok(game, "frames 2");
    // The order matters: 8 is bought last, so it is in hand and holds slot 5 afterwards, which
    // leaves 7 owned but without a slot.
    for (int id : {7, 8}) {
        EXPECT_EQ(
            Ok(game, "press " + Row(game, "ShopWeaponItem", "GUIShopWeaponCollector", id) + "/BuyButton")["clicked"],
            true)
            << id;
        Ok(game, "frames 2");
    }
    EXPECT_EQ(Get(game, "FP_SwitchWeapon.currentGun"), 8);
    EXPECT_EQ(Ok(game, "store get Shortcut5")["value"], 8);
    const std::string minigunRow = Row(game, "InventoryWeaponItem", "GUIInventoryWeaponCollector", 7);
    ASSERT_FALSE(minigunRow.empty());
    // The use button of 7 is on because 8 has their common slot. The press must change both the
    // gun in hand and the stored slot, at no cost.
    EXPECT_EQ(Ok(game, "press " + minigunRow + "/UseButton")["clicked"], true);
    Ok(game, "frames 2");
    EXPECT_EQ(Get(game, "FP_SwitchWeapon.currentGun"), 7);
    EXPECT_EQ(Ok(game, "store get Shortcut5")["value"], 7);
    EXPECT_EQ(Get(game, "GameplayManager.playerMoney"), 0);

    // Closing the window brings the controls back with the shop button (still in the zone).
    EXPECT_EQ(Ok(game, "press ShopClose")["clicked"], true);
    Ok(game, "seconds 1");
    EXPECT_EQ(Get(game, "WeaponShop.isShoping"), false);
    EXPECT_EQ(Ok(game, "find ShopWindow")["active"], false);
    EXPECT_EQ(Ok(game, "find ShopButton")["active"], true);
    Ok(game, "teleport Player_Spawn_Level_0");
    Ok(game, "frames 3");
    EXPECT_EQ(Ok(game, "find ShopButton")["active"], false) << "out of the zone, no shop button";
}

TEST_F(ShopFlowTest, MagazinesStopAtTheReserveAndMedicBagsAtTheirMostAndMeleeShowsNoAmmunition) {
    LiveGame game(Args());
    OpenShop(game, 5000);
    const std::string pistol = Row(game, "InventoryWeaponItem", "GUIInventoryWeaponCollector", 2);
    const std::string machete = Row(game, "InventoryWeaponItem", "GUIInventoryWeaponCollector", 1);
    const std::string bag = Row(game, "InventoryUsableItem", "GUIInventoryItemCollector", 31);
    ASSERT_FALSE(pistol.empty());
    ASSERT_FALSE(machete.empty());
    ASSERT_FALSE(bag.empty());

    EXPECT_EQ(Ok(game, "text " + machete + "/Info/Ammo")["text"], "");
    // Melee shows the same label here as a weapon with a full reserve does further down, and its
    // button is off just the same.
    EXPECT_EQ(Ok(game, "text " + machete + "/AmmoButton/Text")["text"], "满级");
    EXPECT_EQ(Ok(game, "press " + machete + "/AmmoButton")["clicked"], false);

    // The pistol holds ten magazines of twelve; it starts with four.
    const int price = Get(game, "Pistol:ItemData.priceUnit").get<int>();
    ASSERT_GT(price, 0);
    int bought = 0;
    // The loop ends at the first refused click; the limit of 20 keeps a button that never switches
    // off from looping forever.
    while (bought < 20 && Ok(game, "press " + pistol + "/AmmoButton")["clicked"] == true) {
        ++bought;
        Ok(game, "frames 1");
    }
    EXPECT_EQ(bought, 6);
    // Ten magazines of twelve are 120 rounds: 12 in the pistol and 108 in reserve. It began with
    // 36 in reserve, and six purchases add 72.
    EXPECT_EQ(Ok(game, "text " + pistol + "/Info/Ammo")["text"], "12 / 108");
    EXPECT_EQ(Ok(game, "text " + pistol + "/AmmoButton/Text")["text"], "满级");
    EXPECT_EQ(Get(game, "GameplayManager.playerMoney"), 5000 - 6 * price) << "a full reserve costs nothing more";
    EXPECT_EQ(Ok(game, "store get CurrentAmmoInPack2")["value"], 108);

    const int bagPrice = Get(game, "MedicBag:ItemData.priceUnit").get<int>();
    // One bag is owned at the start, so four purchases reach the most, five.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Ok(game, "press " + bag + "/BuyButton")["clicked"], true) << i;
        Ok(game, "frames 1");
    }
    EXPECT_EQ(Ok(game, "text " + bag + "/Count")["text"], "5");
    EXPECT_EQ(Ok(game, "text " + bag + "/BuyButton/Text")["text"], "Full");
    EXPECT_EQ(Ok(game, "press " + bag + "/BuyButton")["clicked"], false);
    EXPECT_EQ(Ok(game, "store get MedicBagCount")["value"], 5);
    // The refused fifth press must not have cost anything, so the balance counts six magazines and
    // four bags.
    EXPECT_EQ(Get(game, "GameplayManager.playerMoney"), 5000 - 6 * price - 4 * bagPrice);
}
