#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/RunGame.h"

using platform::Json;

// The bot's errands outside the fight, in the real program from the menu on:
// at the base it buys through the shop windows what its money affords, puts
// a finished car part on the car and a collected skin on its weapon, and
// walks through the portal onto the level map; between waves it walks back to the base through the hall's gun
// shop, and it opens a secret room it has seen the lever of.
class AutoPlayErrandsTest : public GameRunTest {
protected:
    AutoPlayErrandsTest() : GameRunTest("errands.db") {}
    // The bot plays while the script waits; every answer must be a success.
    GameRun RunBot(const std::string& script) {
        GameRun run = RunGame(Args() + " --autoplay", script);
        EXPECT_EQ(run.exitCode, 0);
        for (size_t i = 0; i < run.answers.size(); ++i)
            EXPECT_EQ(Answer(run, i)["ok"], true) << i << ": " << Answer(run, i).dump();
        return run;
    }
    static std::string StoreSets(const std::vector<std::pair<std::string, int>>& keys) {
        std::string s;
        for (const auto& [key, value] : keys) s += "store set " + key + " " + std::to_string(value) + "\n";
        return s;
    }
};

TEST_F(AutoPlayErrandsTest, AtTheBaseTheBotBuysWhatItsMoneyAffordsThenTakesThePortalIntoALevel) {
    struct Case {
        std::string what;
        std::vector<std::pair<std::string, int>> store;
        std::string key;  // the store key the errand sets to 1
        int spent;        // at least this much money went
        int level;        // the level the bot enters
    };
    const Case cases[] = {
        {"a better gun (the rifle)", {{"PlayerMoney", 1600}}, "WeaponID4", 1500, 1},
        {"a better gun with the gun shop's video money", {{"PlayerMoney", 1100}}, "WeaponID4", 1500, 1},
        {"the next plank kind", {{"PlayerMoney", 1000}, {"WeaponID4", 1}}, "plankIsBuying_1", 500, 1},
        {"a spare gun (the shotgun) once the rifle and the first planks are in",
         {{"PlayerMoney", 2000}, {"WeaponID4", 1}, {"plankIsBuying_1", 1}},
         "WeaponID5",
         1000,
         1},
        {"the next level bought; the mildest one entered",
         {{"PlayerMoney", 3500},
          {"WeaponID4", 1},
          {"WeaponID5", 1},
          {"WeaponID7", 1},
          {"plankIsBuying_1", 1},
          {"plankIsBuying_2", 1},
          {"plankIsBuying_3", 1},
          {"plankIsBuying_4", 1}},
         "OpenLevel2",
         1500,
         1},
        {"a finished car part put on the car",
         {{"CarDetailsCollected1", 3}, {"CarDetailsIsCollected1", 1}},
         "CarDetailsIsShown1",
         0,
         1},
        {"a stronger weapon skin it has collected put on",
         {{"WeaponSkinsIsCollect-2-1", 1}},
         "WeaponSkinsIsUsed-2-1",
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveStore();
        const int money = c.store.front().first == "PlayerMoney" ? c.store.front().second : 500;
        const GameRun run = RunBot(StoreSets(c.store) +
                                   "seconds 3\n"  // the game scene is up
                                   // what the gun shop's money tile pays for a video in the first waves
                                   "get /Canvas/ShopWindow/Templates/ShopMoneyItem:GUIInAppCollector.money\n"
                                   "wait-until GameplayManager.currentLevel == " +
                                   std::to_string(c.level) + " 60\n" +  // through the map
                                   "store get " + c.key +
                                   "\n"  // the errand's mark
                                   "store get PlayerMoney\n"
                                   "store get CurrentLevel\n");
        const size_t n = c.store.size();
        ASSERT_EQ(run.answers.size(), n + 6) << run.stdoutText;
        const int video = Answer(run, n + 1)["value"].get<int>();
        EXPECT_GT(video, 0);
        EXPECT_LT(Answer(run, n + 2)["seconds"].get<double>(), 40.0) << "the errands at the base take moments";
        EXPECT_EQ(Answer(run, n + 3)["value"], 1) << c.key;
        EXPECT_LE(Answer(run, n + 4)["value"].get<int>(), money + video - c.spent);
        EXPECT_EQ(Answer(run, n + 5)["value"], c.level);
    }
}

TEST_F(AutoPlayErrandsTest, BetweenWavesTheBotGoesBackThroughTheGunShopToBuyAndComesBackToTheSameWave) {
    const GameRun run = RunBot(
        "seconds 3\n"                                        // 0
        "wait-until GameplayManager.currentLevel == 1 60\n"  // 1: at the hall
        "wait-until GameplayManager.isWave == true 30\n"     // 2
        "set GameplayManager.playerMoney 1600\n"             // 3: a gun's worth, earned in the wave
        "set GameplayManager.zombiesCount [0,0,0]\n"         // 4: the wave is won
        "set GameplayManager.needPause true\n"               // 5
        "wait-until GameplayManager.isWave == false 2\n"     // 6
        "get GameplayManager.currentWave\n"                  // 7
        "wait-until GameplayManager.currentLevel == 0 30\n"  // 8: the exit in the gun shop
        "wait-until GameplayManager.currentLevel == 1 60\n"  // 9: shopping, the map
        "store get WeaponID4\n"                              // 10
        "get GameplayManager.currentWave\n"                  // 11
        "frames 5\n"                                         // 12: the countdown starts
        "get GameplayManager.currCountdownValue\n");         // 13
    ASSERT_EQ(run.answers.size(), 14u) << run.stdoutText;
    EXPECT_LT(Answer(run, 8)["seconds"].get<double>(), 20.0) << "it set out within the pause";
    EXPECT_EQ(Answer(run, 10)["value"], 1) << "the rifle was bought";
    EXPECT_EQ(Answer(run, 11)["value"], Answer(run, 7)["value"]) << "the wave counter waited for it";
    EXPECT_GT(Answer(run, 13)["value"].get<double>(), 5.0) << "the hall counts down from ten again";
    EXPECT_LE(Answer(run, 13)["value"].get<double>(), 10.0);
}

TEST_F(AutoPlayErrandsTest, InAPauseTheBotPullsALeverItHasSeenAndFetchesTheSecretRoomsLoot) {
    const GameRun run = RunBot(
        "seconds 3\n"                                                // 0
        "wait-until GameplayManager.currentLevel == 1 60\n"          // 1
        "get SecretDoor_1:SecretsOpen.isOpened\n"                    // 2: shut
        "wait-until GameplayManager.isWave == true 30\n"             // 3
        "set GameplayManager.zombiesCount [0,0,0]\n"                 // 4
        "set GameplayManager.needPause true\n"                       // 5
        "wait-until SecretDoor_1:SecretsOpen.isOpened == true 20\n"  // 6: the lever, through the HUD button
        "wait-until LootZone_1:LootZone.isLootActive == true 10\n"   // 7: the room fills …
        "wait-until LootZone_1:LootZone.isLootActive == false 15\n"  // 8: … and is emptied
        "store has TimeLastLoot1\n"                                  // 9: a pickup in the room
        "wait-until GameplayManager.isWave == true 30\n"             // 10: the next wave
        "get Player:Transform.position\n"                            // 11
        "get LootZone_1:Transform.position\n");                      // 12
    ASSERT_EQ(run.answers.size(), 13u) << run.stdoutText;
    EXPECT_EQ(Answer(run, 2)["value"], false);
    EXPECT_EQ(Answer(run, 9)["present"], true);
    const Json at = Answer(run, 11)["value"], room = Answer(run, 12)["value"];
    EXPECT_GT(std::abs(at[0].get<double>() - room[0].get<double>()), 2.0) << "out of the room again for the wave";
}

TEST_F(AutoPlayErrandsTest, APartCompletedInAWaveStartsTheCarTutorialAndTheBotPutsItOnTheCar) {
    const GameRun run = RunBot(
        "seconds 3\n"                                                      // 0
        "wait-until GameplayManager.currentLevel == 1 60\n"                // 1
        "wait-until GameplayManager.isWave == true 30\n"                   // 2
        "call CarManager.AddDetail\n"                                      // 3: the wheels' three pieces
        "call CarManager.AddDetail\n"                                      // 4
        "call CarManager.AddDetail\n"                                      // 5
        "set GameplayManager.zombiesCount [0,0,0]\n"                       // 6: the wave is won
        "set GameplayManager.needPause true\n"                             // 7
        "frames 5\n"                                                       // 8
        "get TutorialManager.isCarTutorial\n"                              // 9: no countdown: the car waits
        "wait-until GameplayManager.currentLevel == 0 40\n"                // 10: sent to the base
        "wait-until GameplayManager.currentLevel == 1 60\n"                // 11: installed, and back
        "store get CarDetailsIsShown1\n"                                   // 12
        "get TutorialManager.isCarTutorial\n"                              // 13
        "get /Level_0/Garage/Car/Detail_Wheels:GameObject.activeSelf\n");  // 14
    ASSERT_EQ(run.answers.size(), 15u) << run.stdoutText;
    EXPECT_EQ(Answer(run, 9)["value"], true);
    EXPECT_EQ(Answer(run, 12)["value"], 1);
    EXPECT_EQ(Answer(run, 13)["value"], false) << "the car tutorial is over";
    EXPECT_EQ(Answer(run, 14)["value"], true) << "the wheels are on the car";
}

// A minigun never reloads: its magazine is what it fires until a magazine is
// bought, which fills it from the reserve as well.
TEST_F(AutoPlayErrandsTest, AMinigunWithItsMagazineFiredWaitsInTheRackUntilTheShopRefillsIt) {
    const std::string minigun = "/Player/MainCamera/ItemsCamera/Minigun:ArmControllerScript.";
    const GameRun run = RunBot(StoreSets({{"PlayerMoney", 2000},
                                          {"CurrentWave", 10},
                                          {"WeaponID4", 1},
                                          {"WeaponID7", 1},
                                          {"Shortcut3", 4},
                                          {"Shortcut5", 7}}) +
                               "seconds 3\n"                                        // 6
                               "wait-until GameplayManager.currentLevel == 1 60\n"  // 7
                               "seconds 1\n"                                        // 8
                               "get FP_SwitchWeapon.currentGun\n"                   // 9: the minigun first
                               "set " +
                               minigun + "currentAmmoInMag 0\n" +                   // 10: fired dry
                               "set " + minigun + "currentAmmoInPack 400\n" +       // 11
                               "seconds 2\n"                                        // 12
                               "get FP_SwitchWeapon.currentGun\n"                   // 13
                               "wait-until GameplayManager.isWave == true 30\n"     // 14
                               "set GameplayManager.zombiesCount [0,0,0]\n"         // 15: the wave is won
                               "set GameplayManager.needPause true\n"               // 16
                               "wait-until GameplayManager.currentLevel == 0 30\n"  // 17: a trip for it
                               "wait-until GameplayManager.currentLevel == 1 60\n"  // 18
                               "seconds 2\n"                                        // 19
                               "get " +
                               minigun + "currentAmmoInMag\n" +      // 20
                               "get FP_SwitchWeapon.currentGun\n");  // 21
    ASSERT_EQ(run.answers.size(), 22u) << run.stdoutText;
    EXPECT_EQ(Answer(run, 9)["value"], 7);
    EXPECT_EQ(Answer(run, 13)["value"], 4) << "the rifle while the minigun's rounds are out of reach";
    EXPECT_EQ(Answer(run, 20)["value"], 200) << "a magazine bought filled it";
    EXPECT_EQ(Answer(run, 21)["value"], 7);
}
