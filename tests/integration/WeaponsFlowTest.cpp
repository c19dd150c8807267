/*
 * Tests weapons by sending the game one script of console commands per test and judging the
 * answers only after the run. An answer is found by the index of its command, so the number beside
 * a script line is the one used in the checks. What a command reads depends on the input and the
 * waiting before it, so the order and the pauses are part of each test. Two tests press the
 * controls themselves, while the bot test only waits and reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "support/RunGame.h"

using platform::Json;

// The player's weapons in the real game scene, headless, through the console.
class WeaponsFlowTest : public GameRunTest {
protected:
    WeaponsFlowTest() : GameRunTest("weapons.db") {}
};

TEST_F(WeaponsFlowTest, StarterPistolFiresReloadsAndSavesItsMagazineAndGrenadesGoOff) {
    // Fire is held for 0.5 s and two frames pass before the magazine is read from the store; 2.5 s
    // lie between the reload and the next reading. Answer 11 must be taken before the reload,
    // because the expected reserve is worked out from it.
    const std::string script =
        "frames 2\n"                                               // 0
        "load GameScene\n"                                         // 1
        "wait-until FP_SwitchWeapon.isInit == true 5\n"            // 2
        "get FP_SwitchWeapon.currentGun\n"                         // 3: the slot-1 pistol
        "store get Shortcut1\n"                                    // 4
        "get Pistol:ArmControllerScript.currentAmmoInMag\n"        // 5: a full magazine
        "seconds 1\n"                                              // 6: drawn
        "input fire on\n"                                          // 7
        "seconds 0.5\n"                                            // 8
        "input fire off\n"                                         // 9
        "frames 2\n"                                               // 10
        "store get CurrentAmmoInMag2\n"                            // 11: fewer, saved
        "input reload\n"                                           // 12
        "seconds 2.5\n"                                            // 13
        "get Pistol:ArmControllerScript.currentAmmoInMag\n"        // 14: full again
        "store get CurrentAmmoInPack2\n"                           // 15: from the reserve
        "call PlayerInventory.AddItemByID 11\n"                    // 16: hand grenades bought
        "call PlayerInventory.SetShortcutItemByID 11\n"            // 17: and in hand
        "get FP_SwitchWeapon.currentGun\n"                         // 18
        "seconds 1\n"                                              // 19
        "get HandGrenade:ArmControllerScript.currentAmmoInPack\n"  // 20
        "input fire on\n"                                          // 21
        "seconds 0.5\n"                                            // 22
        "input fire off\n"                                         // 23
        "get HandGrenade:ArmControllerScript.currentAmmoInPack\n"  // 24: one taken from the reserve
        "get PlayerInventory.ownedIds\n";                          // 25
    GameRun run = RunGame(Args(), script);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 26u) << run.stdoutText;
    // Goes through all the answers without stopping, so one run names each command that was
    // refused.
    for (size_t i = 0; i < run.answers.size(); ++i)
        EXPECT_EQ(Answer(run, i)["ok"], true) << i << ": " << Answer(run, i).dump();
    // The 2 is also the number at the end of the CurrentAmmo keys read from the store.
    EXPECT_EQ(Answer(run, 3)["value"], 2);
    EXPECT_EQ(Answer(run, 4)["value"], 2);
    EXPECT_EQ(Answer(run, 5)["value"], 12);
    // The type is asserted before get<int>, so an answer of another kind stops the test here with
    // a plain failure.
    ASSERT_TRUE(Answer(run, 11)["value"].is_number());
    EXPECT_LT(Answer(run, 11)["value"].get<int>(), 12);
    // With the bound above, 9, 10 and 11 pass: one to three shots in the 0.5 s that fire is held.
    EXPECT_GE(Answer(run, 11)["value"].get<int>(), 9) << "a pistol fires single shots";
    EXPECT_EQ(Answer(run, 14)["value"], 12);
    ASSERT_TRUE(Answer(run, 15)["value"].is_number());
    // Four magazines to start with, one of them in the gun: 36 in reserve, less what was fired.
    EXPECT_EQ(Answer(run, 15)["value"].get<int>(), 36 - (12 - Answer(run, 11)["value"].get<int>()));
    EXPECT_EQ(Answer(run, 18)["value"], 11);
    ASSERT_TRUE(Answer(run, 20)["value"].is_number());
    // Fire is held for 0.5 s, yet exactly one grenade may go: from 5, say, to 4.
    EXPECT_EQ(Answer(run, 24)["value"].get<int>(), Answer(run, 20)["value"].get<int>() - 1);
    EXPECT_EQ(Answer(run, 25)["value"], Json::array({1, 2, 31, 11})) << "a purchase joins the end of the inventory";
}

// The bot plays the first wave of level 1 through the player's controls:
// kills pay, the wave ends and is saved, the pistol's counts are saved and
// its reserve fed a reload, and the view was turned by the look input.
TEST_F(WeaponsFlowTest, TheBotWinsTheFirstWaveOfLevelOneWithTheStarterPistol) {
    // No command here gives input. The balance and the wave number are read before the wave
    // begins, as baselines for the later readings. Answers 12 to 15 come after the 3 s pause, with
    // no command between them that asks for time to pass, so stored and live ammunition can be
    // compared directly.
    const std::string script =
        "wait-until GameplayManager.currentLevel == 1 30\n"   // 0: the bot left the base
        "get GameplayManager.playerMoney\n"                   // 1
        "store get CurrentWave\n"                             // 2
        "wait-until GameplayManager.isWave == true 30\n"      // 3: the wave comes
        "wait-until GameplayManager.killCount >= 1 60\n"      // 4
        "get GameplayManager.playerMoney\n"                   // 5: the kill paid
        "get MainCamera:CameraLook.mouseX\n"                  // 6: where the look input turned to
        "wait-until GameplayManager.isWave == false 120\n"    // 7: the wave is over
        "seconds 3\n"                                         // 8: a calm moment to reload
        "store get CurrentWave\n"                             // 9
        "store get KillCount\n"                               // 10
        "store get PlayerMoney\n"                             // 11
        "store get CurrentAmmoInMag2\n"                       // 12
        "store get CurrentAmmoInPack2\n"                      // 13
        "get Pistol:ArmControllerScript.currentAmmoInMag\n"   // 14
        "get Pistol:ArmControllerScript.currentAmmoInPack\n"  // 15
        "get Player:DamageManager.currentHP\n"                // 16
        "get FP_SwitchWeapon.currentGun\n";                   // 17
    // The leading space keeps the option apart from the arguments before it.
    GameRun run = RunGame(Args() + " --autoplay", script);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 18u) << run.stdoutText;
    // Stops at the first refused command: after a wait that ran out, the later readings would
    // describe the wrong moment.
    for (size_t i = 0; i < run.answers.size(); ++i)
        ASSERT_EQ(Answer(run, i)["ok"], true) << i << ": " << Answer(run, i).dump();
    const int moneyBefore = Answer(run, 1)["value"].get<int>();
    EXPECT_GT(Answer(run, 5)["value"].get<int>(), moneyBefore) << "kill money goes to the balance at once";
    // The sign is dropped because a turn either way counts.
    EXPECT_GT(std::abs(Answer(run, 6)["value"].get<double>()), 1.0) << "the bot turns through the look input";
    EXPECT_LE(Answer(run, 7)["seconds"].get<double>(), 120.0);
    // Measured against the number read before the wave, so the check does not depend on where the
    // store starts.
    EXPECT_EQ(Answer(run, 9)["value"].get<int>(), Answer(run, 2)["value"].get<int>() + 1)
        << "the wave counter advanced";
    EXPECT_GE(Answer(run, 10)["value"].get<int>(), 4) << "the first wave's four zombies, saved at its end";
    EXPECT_GT(Answer(run, 11)["value"].get<int>(), moneyBefore);
    EXPECT_EQ(Answer(run, 12)["value"], Answer(run, 14)["value"]) << "the magazine as saved is the one in the gun";
    EXPECT_EQ(Answer(run, 13)["value"], Answer(run, 15)["value"]);
    // Shots empty the magazine and a reload draws on the reserve, so a count below the starting 36
    // shows that one took place.
    EXPECT_LT(Answer(run, 13)["value"].get<int>(), 36) << "a reload took bullets from the reserve";
    EXPECT_GT(Answer(run, 16)["value"].get<double>(), 0.0) << "the bot survived the wave";
    EXPECT_EQ(Answer(run, 17)["value"], 2) << "still with the pistol: it had ammunition left";
}

// A thrown hand grenade lies live for its fuse, then explodes and is gone.
TEST_F(WeaponsFlowTest, AThrownHandGrenadeExplodesAfterItsFuse) {
    // Counted from fire on, the grenade flies after the throw delay and the blast follows 3 s
    // later. The script looks for it at 0.5, 2.8 and 3.5 s. With a delay of 0.25 s the blast comes
    // at 3.25 s, between the last two looks; a delay above 0.5 s would break this plan. Clearing
    // the audio list before the throw keeps earlier sounds out of the count.
    const std::string script =
        "frames 2\n"                                                      // 0
        "load GameScene\n"                                                // 1
        "wait-until FP_SwitchWeapon.isInit == true 5\n"                   // 2
        "call PlayerInventory.AddItemByID 11\n"                           // 3
        "call PlayerInventory.SetShortcutItemByID 11\n"                   // 4
        "seconds 1\n"                                                     // 5: drawn
        "audio clear\n"                                                   // 6
        "input fire on\n"                                                 // 7
        "seconds 0.5\n"                                                   // 8: thrown
        "input fire off\n"                                                // 9
        "find /Grenade\n"                                                 // 10: live, in the world
        "get /Grenade:GrenadeScript.grenadeTimer\n"                       // 11: its fuse (3 s)
        "get HandGrenade:ArmControllerScript.ShootSettings.throwDelay\n"  // 12
        "seconds 2.3\n"                                                   // 13: not yet …
        "find /Grenade\n"                                                 // 14
        "audio played\n"                                                  // 15
        "seconds 0.7\n"                                                   // 16: … now
        "find /Grenade\n"                                                 // 17
        "audio played\n";                                                 // 18
    GameRun run = RunGame(Args(), script);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 19u) << run.stdoutText;
    for (size_t i = 0; i < run.answers.size(); ++i)
        ASSERT_EQ(Answer(run, i)["ok"], true) << i << ": " << Answer(run, i).dump();
    EXPECT_EQ(Answer(run, 10)["found"], true);
    EXPECT_EQ(Answer(run, 10)["active"], true);
    const double fuse = Answer(run, 11)["value"].get<double>();
    const double delay = Answer(run, 12)["value"].get<double>();
    ASSERT_NEAR(fuse, 3.0, 1e-6) << "the timings below assume the shipped fuse";
    // Returns the times and not just a yes or no, so the same helper can show that there was no
    // blast, that there was exactly one, and when it sounded.
    auto explosions = [](const Json& played) {
        std::vector<double> at;
        for (const Json& p : played["played"])
            if (p["clip"] == "explosion") at.push_back(p["time"].get<double>());
        return at;
    };
    EXPECT_EQ(Answer(run, 14)["found"], true) << "still live before the fuse has burnt";
    EXPECT_TRUE(explosions(Answer(run, 15)).empty());
    EXPECT_EQ(Answer(run, 17)["found"], false) << "gone after the blast";
    const std::vector<double> blasts = explosions(Answer(run, 18));
    ASSERT_EQ(blasts.size(), 1u) << Answer(run, 18).dump();
    // The throw sound plays as the grenade leaves the hand; it flies after the
    // throw delay and goes off a fuse later.
    double thrownAt = -1;
    // The throw sound came before answer 15 but is looked up in answer 18, so reading the list
    // must not empty it. An entry without a source gets the empty default and is passed over. If
    // none matches, thrownAt stays -1 and the assertion below fails; if several do, the last one
    // counts.
    for (const Json& p : Answer(run, 18)["played"])
        if (p.value("source", "") == "/Player/MainCamera/ItemsCamera/HandGrenade/MainAudio")
            thrownAt = p["time"].get<double>();
    ASSERT_GE(thrownAt, 0) << Answer(run, 18).dump();
    // With a delay of 0.25 s the blast must sound between 3.20 and 3.30 s after the throw sound.
    EXPECT_NEAR(blasts[0] - thrownAt, delay + fuse, 0.05);
}
