/*
 * Plays whole command scripts against the game program and checks the answers once a run has
 * ended. A test hands RunGame one command per line and gets back a GameRun with the exit code, the
 * text output and the answers, which At picks by position. The runs of one test share a store, so
 * a later run sees what an earlier one saved until RemoveStore is called. Saved values are set
 * before the scene is loaded, and frames or seconds pass before results are read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunGame.h"

using platform::Json;

// Menu to game and back, a death and both revivals, through the real program.
class ShellFlowTest : public GameRunTest {
protected:
    ShellFlowTest() : GameRunTest("shellflow.db") {}
    // Hides the base method and adds a fixed language to its result, so the expected English texts
    // do not hang on the machine that runs the test. Only the language test passes another one.
    std::string Args(const std::string& language = "English") const {
        return GameRunTest::Args() + " --system-language " + language;
    }
    // The index is the zero-based place of the command in the script. A command added or removed
    // shifts the answers after it, so the numbers in the checks must move with it.
    static const Json& At(const GameRun& run, size_t i) { return Answer(run, i); }
};

TEST_F(ShellFlowTest, TheLanguageOfTheFirstStartIsKeptAndTheSettingsListChangesIt) {
    GameRun first = RunGame(Args("Portuguese"), "frames 80\ntext StartText\nstore get Language\nquit\n");
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(At(first, 1)["text"], "Começar o jogo");
    // The stored number for Portuguese is 4; the next run picks 3, which is German.
    EXPECT_EQ(At(first, 2)["value"], 4);
    GameRun second = RunGame(Args("French"),
                             "frames 80\ntext StartText\n"
                             "call SettingsManager.ChangeLanguage 3\ntext StartText\nquit\n");
    EXPECT_EQ(At(second, 1)["text"], "Começar o jogo") << "the next start keeps Portuguese";
    EXPECT_EQ(At(second, 3)["text"], "Spiel beginnen");
    // The choice from the settings list was saved as well: this run starts in German, not in
    // French or the first Portuguese.
    GameRun third = RunGame(Args("French"), "frames 80\ntext StartText\nquit\n");
    EXPECT_EQ(At(third, 1)["text"], "Spiel beginnen");
    RemoveStore();
    // Without the store this counts as a first start again. French has no texts of its own here,
    // so the game falls back to English.
    GameRun french = RunGame(Args("French"), "frames 80\ntext StartText\nquit\n");
    EXPECT_EQ(At(french, 1)["text"], "Start game");
}

TEST_F(ShellFlowTest, StartGameThenBackToTheMenuKeepsOneOfEachRunLongComponent) {
    // The two waits bracket the loading time: at 1.4 seconds the menu is still up, at 1.7 the game
    // scene has replaced it. The way back waits the full 1.7 seconds at once.
    const std::string script =
        "frames 80\n"                     // 0: the main panel has slid in
        "press ButtonStart\n"             // 1
        "get LoadingBar:Image.enabled\n"  // 2
        "seconds 1.4\n"                   // 3
        "scene\n"                         // 4: still the menu
        "seconds 0.3\n"                   // 5
        "scene\n"                         // 6: the game
        "frames 2\n"                      // 7
        "press PauseButton\n"             // 8
        "frames 30\n"                     // 9
        "press MainMenuButton\n"          // 10
        "seconds 1.7\n"                   // 11
        "scene\n"                         // 12
        "find LoadingScene\n"             // 13
        "find GameplaySettings\n";        // 14
    GameRun run = RunGame(Args(), script);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(At(run, 1)["clicked"], true) << run.stdoutText;
    EXPECT_EQ(At(run, 2)["value"], true);
    EXPECT_EQ(At(run, 4)["scene"], "MenuScene");
    EXPECT_EQ(At(run, 6)["scene"], "GameScene");
    EXPECT_EQ(At(run, 8)["clicked"], true);
    EXPECT_EQ(At(run, 10)["clicked"], true);
    EXPECT_EQ(At(run, 12)["scene"], "MenuScene");
    int loaders = 0, settings = 0;
    // A true comparison adds 1, so a second copy made by the return to the menu would give 2 and a
    // lost object 0.
    for (const Json& name : At(run, 12)["kept"]) {
        loaders += name == "LoadingScene";
        settings += name == "GameplaySettings";
    }
    EXPECT_EQ(loaders, 1);
    EXPECT_EQ(settings, 1);
}

TEST_F(ShellFlowTest, ADeathOpensTheWindowAndTheRevivalForAllMoneyReloadsWithTwoHundred) {
    // Wave and money are stored before the load so that the scene starts with them. The revival
    // swaps the whole 4321 for 200, while the wave stays 9 and the level is the base, 0.
    const std::string script =
        "store set CurrentWave 9\n"           // 0
        "store set PlayerMoney 4321\n"        // 1
        "load GameScene\n"                    // 2
        "frames 3\n"                          // 3
        "call GUIManager.HideGUI true\n"      // 4: what the player's health does at death
        "call GameplayManager.GameOver\n"     // 5
        "text ModalWindowText\n"              // 6
        "store get PlayerDead\n"              // 7
        "store get PlayerDeadLastWave\n"      // 8
        "frames 1\n"                          // 9
        "find FireButton\n"                   // 10
        "seconds 2.5\n"                       // 11
        "press RestartButton\n"               // 12
        "seconds 2\n"                         // 13
        "get GameplayManager.playerMoney\n"   // 14
        "get GameplayManager.currentWave\n"   // 15
        "get GameplayManager.currentLevel\n"  // 16
        "store get PlayerDead\n";             // 17
    GameRun run = RunGame(Args(), script);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(At(run, 6)["text"], "You died...") << run.stdoutText;
    EXPECT_EQ(At(run, 6)["visible"], true);
    EXPECT_EQ(At(run, 7)["value"], 1);
    EXPECT_EQ(At(run, 8)["value"], 9);
    EXPECT_EQ(At(run, 10)["active"], false) << "the controls are hidden";
    EXPECT_EQ(At(run, 12)["clicked"], true);
    EXPECT_EQ(At(run, 14)["value"], 200);
    EXPECT_EQ(At(run, 15)["value"], 9);
    EXPECT_EQ(At(run, 16)["value"], 0);
    EXPECT_EQ(At(run, 17)["value"], 0);
}

TEST_F(ShellFlowTest, TheRevivalForAVideoKeepsTheSavedMoneyButNotLaterKillMoney) {
    // 800 is saved and 150 comes on top during play, yet the player returns with 800 and not 950:
    // money from AddMoneyTemp does not survive this revival.
    const std::string script =
        "store set PlayerMoney 800\n"              // 0
        "load GameScene\n"                         // 1
        "frames 3\n"                               // 2
        "call GameplayManager.AddMoneyTemp 150\n"  // 3
        "call GameplayManager.GameOver\n"          // 4: the player died
        "seconds 2.5\n"                            // 5
        "press RecoveryButton\n"                   // 6
        "store get PlayerDead\n"                   // 7
        "seconds 2\n"                              // 8
        "get GameplayManager.playerMoney\n";       // 9
    GameRun run = RunGame(Args(), script);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(At(run, 6)["clicked"], true) << run.stdoutText;
    // This value was read right after the click, before the two-second wait, so the dead mark is
    // gone before the wait for the reload begins.
    EXPECT_EQ(At(run, 7)["value"], 0);
    EXPECT_EQ(At(run, 9)["value"], 800);
}
