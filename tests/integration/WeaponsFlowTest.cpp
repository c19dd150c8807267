#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunGame.h"

using platform::Json;

// The player's weapons in the real game scene, headless, through the console.
class WeaponsFlowTest : public GameRunTest {
protected:
    WeaponsFlowTest() : GameRunTest("weapons.db") {}
};

TEST_F(WeaponsFlowTest, StarterPistolFiresReloadsAndSavesItsMagazineAndGrenadesGoOff) {
    const std::string script =
        "frames 2\n"                                                              // 0
        "load GameScene\n"                                                        // 1
        "wait-until FP_SwitchWeapon.isInit == true 5\n"                           // 2
        "get FP_SwitchWeapon.currentGun\n"                                        // 3: the slot-1 pistol
        "store get Shortcut1\n"                                                   // 4
        "get Pistol:ArmControllerScript.currentAmmoInMag\n"                       // 5: a full magazine
        "seconds 1\n"                                                             // 6: drawn
        "input fire on\n"                                                         // 7
        "seconds 0.5\n"                                                           // 8
        "input fire off\n"                                                        // 9
        "frames 2\n"                                                              // 10
        "store get CurrentAmmoInMag2\n"                                           // 11: fewer, saved
        "input reload\n"                                                          // 12
        "seconds 2.5\n"                                                           // 13
        "get Pistol:ArmControllerScript.currentAmmoInMag\n"                       // 14: full again
        "store get CurrentAmmoInPack2\n"                                          // 15: from the reserve
        "call PlayerInventory.AddItemByID 11\n"                                   // 16: hand grenades bought
        "call PlayerInventory.SetShortcutItemByID 11\n"                           // 17: and in hand
        "get FP_SwitchWeapon.currentGun\n"                                        // 18
        "seconds 1\n"                                                             // 19
        "get HandGrenade:ArmControllerScript.currentAmmoInPack\n"                 // 20
        "input fire on\n"                                                         // 21
        "seconds 0.5\n"                                                           // 22
        "input fire off\n"                                                        // 23
        "get HandGrenade:ArmControllerScript.currentAmmoInPack\n"                 // 24: one taken from the reserve
        "get PlayerInventory.ownedIds\n";                                         // 25
    GameRun run = RunGame(Args(), script);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 26u) << run.stdoutText;
    for (size_t i = 0; i < run.answers.size(); ++i) EXPECT_EQ(Answer(run, i)["ok"], true) << i << ": " << Answer(run, i).dump();
    EXPECT_EQ(Answer(run, 3)["value"], 2);
    EXPECT_EQ(Answer(run, 4)["value"], 2);
    EXPECT_EQ(Answer(run, 5)["value"], 12);
    ASSERT_TRUE(Answer(run, 11)["value"].is_number());
    EXPECT_LT(Answer(run, 11)["value"].get<int>(), 12);
    EXPECT_GE(Answer(run, 11)["value"].get<int>(), 9) << "a pistol fires single shots";
    EXPECT_EQ(Answer(run, 14)["value"], 12);
    ASSERT_TRUE(Answer(run, 15)["value"].is_number());
    // Four magazines to start with, one of them in the gun: 36 in reserve, less what was fired.
    EXPECT_EQ(Answer(run, 15)["value"].get<int>(), 36 - (12 - Answer(run, 11)["value"].get<int>()));
    EXPECT_EQ(Answer(run, 18)["value"], 11);
    ASSERT_TRUE(Answer(run, 20)["value"].is_number());
    EXPECT_EQ(Answer(run, 24)["value"].get<int>(), Answer(run, 20)["value"].get<int>() - 1);
    EXPECT_EQ(Answer(run, 25)["value"], Json::array({1, 2, 31, 11})) << "a purchase joins the end of the inventory";
}
