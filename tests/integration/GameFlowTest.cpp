/*
 * Feeds the headless game a complete console script per run and checks its JSON answers
 * afterwards: a wave from countdown to pause, a death restored from the store, and a health bar
 * that follows damage. RunGame returns only when the run is over, so answers are matched to
 * commands by position, answer i to script line i. State carries over between runs only through
 * the store named in Args(), which the death test relies on by starting the game twice.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunGame.h"

using platform::Json;

// The real game, headless, driven the way a tester at the console would.
class GameFlowTest : public GameRunTest {
protected:
    GameFlowTest() : GameRunTest("gameflow.db") {}
};

TEST_F(GameFlowTest, AWaveOnLevelOneFromCountdownToPauseAndBackToTheBase) {
    // The numbers on the right are the answer indices used below. Inserting a command shifts every
    // later index and the expected count of 28.
    const std::string script =
        "frames 2\n"                                        // 0: the menu seeds and loads the tables
        "store get PlayerMoney\n"                           // 1
        "load GameScene\n"                                  // 2
        "wait-until GameplayManager.currentLevel == 0 5\n"  // 3: the first start puts the player on the base
        "store get GunShopEnter\n"                          // 4
        "call GameplayManager.SwitchLevel 1\n"              // 5
        "frames 1\n"                                        // 6
        "text TimerForPlayer\n"                             // 7: "10"
        "seconds 1\n"                                       // 8
        "text TimerForPlayer\n"                             // 9: "9"
        "wait-until GameplayManager.isWave == true 12\n"    // 10
        "get GameplayManager.zombiesCount\n"                // 11
        "get GameplayManager.needCloseDoor\n"               // 12
        "seconds 2.2\n"                                     // 13
        "get GameplayManager.needCloseDoor\n"               // 14
        "set GameplayManager.zombiesCount [0, 0, 0]\n"      // 15
        "set GameplayManager.needPause true\n"              // 16
        "frames 1\n"                                        // 17
        "get GameplayManager.isWave\n"                      // 18
        "store get CurrentWave\n"                           // 19
        "store get WavesOnLevels\n"                         // 20
        "get GameplayManager.needOpenDoor\n"                // 21
        "seconds 1\n"                                       // 22
        "text TimerForPlayer\n"                             // 23: "19"
        "call GameplayManager.SwitchLevel 0\n"              // 24
        "store get GunShopEnter\n"                          // 25
        "text TimerForPlayer\n"                             // 26
        "text ScoreForPlayer\n";                            // 27
    GameRun run = RunGame(Args(), script);
    ASSERT_EQ(run.exitCode, 0);
    // Stops here on a short run, so the lookups below do not ask for answers that never came.
    ASSERT_EQ(run.answers.size(), 28u) << run.stdoutText;
    // Covers commands whose value is not checked later, such as the two wait-until lines: one that
    // is refused shows up here with its index.
    for (size_t i = 0; i < run.answers.size(); ++i)
        EXPECT_EQ(Answer(run, i)["ok"], true) << i << ": " << Answer(run, i).dump();
    EXPECT_EQ(Answer(run, 1)["value"], 500) << "first-run money";
    EXPECT_EQ(Answer(run, 4)["value"], 1) << "the first start arrives at the base";
    EXPECT_EQ(Answer(run, 7)["text"], "10");
    EXPECT_EQ(Answer(run, 9)["text"], "9");
    EXPECT_EQ(Answer(run, 11)["value"], Json::array({4, 0, 0})) << "wave 0 of the shipped tables";
    EXPECT_EQ(Answer(run, 12)["value"], true) << "the door closes as the wave starts";
    EXPECT_EQ(Answer(run, 14)["value"], false) << "and is closed after 2 s";
    // Nothing was killed to get here: the script zeroed zombiesCount, set needPause and ran one
    // frame.
    EXPECT_EQ(Answer(run, 18)["value"], false) << "the recount ended the wave";
    EXPECT_EQ(Answer(run, 19)["value"], 1);
    // Guards the index below. The array is indexed by level, so element 1 is the wave just
    // finished on level 1.
    ASSERT_TRUE(Answer(run, 20)["value"].is_array());
    EXPECT_EQ(Answer(run, 20)["value"][1], 1);
    EXPECT_EQ(Answer(run, 21)["value"], true) << "the door opens for the pause";
    // One second took the first countdown from 10 to 9; the same second of the pause leaves 19.
    EXPECT_EQ(Answer(run, 23)["text"], "19");
    // Was 1 after the first start; coming back with SwitchLevel 0 counts as a second arrival.
    EXPECT_EQ(Answer(run, 25)["value"], 2);
    // At the base the text object that showed the countdown shows the score instead.
    EXPECT_EQ(Answer(run, 26)["text"], "Score: 0");
    EXPECT_EQ(Answer(run, 27)["text"], "Kill count: 0");
}

// The first run only writes the store and never loads GameScene; the second starts in that scene
// and has to apply the death while loading. Money drops from 5000 to 200, while wave 6 and the 33
// kills survive.
TEST_F(GameFlowTest, ADeathSavedInTheStoreComesBackAsTwoHundredMoney) {
    GameRun first = RunGame(Args(),
                            "frames 2\nstore set CurrentWave 6\nstore set KillCount 33\nstore set PlayerMoney 5000\n"
                            "store set PlayerDead 1\nquit\n");
    ASSERT_EQ(first.exitCode, 0);
    GameRun second =
        RunGame(Args() + " --scene GameScene",
                "frames 2\nget GameplayManager.playerMoney\ntext MoneyText\nget GameplayManager.currentWave\n"
                "get GameplayManager.killCount\nstore get PlayerDead\n");
    ASSERT_EQ(second.answers.size(), 6u) << second.stdoutText;
    EXPECT_EQ(Answer(second, 1)["value"], 200);
    EXPECT_EQ(Answer(second, 2)["text"], "200");
    EXPECT_EQ(Answer(second, 3)["value"], 6);
    EXPECT_EQ(Answer(second, 4)["value"], 33);
    // The flag is cleared once it has been applied, so the next start does not count the same
    // death again.
    EXPECT_EQ(Answer(second, 5)["value"], 0);
}

TEST_F(GameFlowTest, TheHealthBarShrinksWithThePlayersHealth) {
    GameRun run = RunGame(Args() + " --scene GameScene",
                          "frames 2\nget /Canvas/PlayerHUD/HealthBar:RectTransform.sizeDelta\n"
                          "get /Canvas/PlayerHUD/HealthBarBack:RectTransform.sizeDelta\n"
                          "call Player:DamageManager.ApplyDamage 25\nframes 1\n"
                          "get /Canvas/PlayerHUD/HealthBar:RectTransform.sizeDelta\n");
    ASSERT_EQ(run.answers.size(), 6u) << run.stdoutText;
    // The background's width is the reference, so the test holds no layout number of its own.
    // Element 0 of sizeDelta is the width.
    const double full = Answer(run, 2)["value"][0].get<double>();
    // With a width of zero the two comparisons below would pass without proving anything.
    EXPECT_GT(full, 0);
    EXPECT_NEAR(Answer(run, 1)["value"][0].get<double>(), full, 0.01) << "full health fills the bar";
    // 25 damage takes a quarter of the bar: a bar 200 wide would shrink to 150.
    EXPECT_NEAR(Answer(run, 5)["value"][0].get<double>(), full * 0.75, 0.01);
}
