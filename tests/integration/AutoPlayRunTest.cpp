#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunGame.h"

using platform::Json;

// The bot's own run of the real program: from a fresh store it plays the
// first-launch tutorial and the first waves of level 1 through the player's
// controls, nails planks at the windows, and the store it leaves holds what
// its report says.
class AutoPlayRunTest : public GameRunTest {
protected:
    AutoPlayRunTest() : GameRunTest("autoplay.db"), report(TestTempPath("autoplay.json")) {}
    void TearDown() override {
        GameRunTest::TearDown();
        std::filesystem::remove(report);
    }
    // The bot's run without a script; its exit code.
    int RunBot(const std::string& extra) const {
        const std::string cmd = std::string(EMBERLINE_BINARY) + " --headless --no-status --autoplay " + Args() +
                                " --autoplay-report " + report + " " + extra + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Json Report() const {
        std::ifstream in(report);
        return in ? Json::parse(in, nullptr, false) : Json();
    }
    const std::string report;
};

TEST_F(AutoPlayRunTest, FromAFreshStoreTheBotClearsWavesNailsPlanksAndTheStoreHoldsWhatItSaw) {
    // Five waves within ten game minutes (36000 frames at 60 per second),
    // dying at most once on the way.
    constexpr int kWaves = 5;
    ASSERT_EQ(RunBot("--autoplay-waves " + std::to_string(kWaves) + " --frames 36000"), 0);
    const Json r = Report();
    ASSERT_TRUE(r.is_object()) << "the report is JSON";
    ASSERT_EQ(r["wavesCleared"], kWaves) << r.dump();
    ASSERT_EQ(r["waves"].size(), static_cast<size_t>(kWaves));
    EXPECT_EQ(r["store"]["verified"], true) << r["store"].dump();
    EXPECT_GT(r["planks"].get<int>(), 0) << "the bot nailed planks at the windows";
    EXPECT_LE(r["deaths"].get<int>(), 1) << r.dump();
    const Json& last = r["waves"][kWaves - 1];
    EXPECT_LT(last["gameSeconds"].get<double>(), 600.0);
    EXPECT_GT(last["frameMs"].get<double>(), 0.0) << "the frame cost is measured";
    for (size_t i = 1; i < kWaves; ++i) {
        EXPECT_EQ(r["waves"][i]["wave"].get<int>(), r["waves"][i - 1]["wave"].get<int>() + 1) << "one row per wave";
        EXPECT_GT(r["waves"][i]["kills"].get<int>(), r["waves"][i - 1]["kills"].get<int>());
    }
    EXPECT_EQ(last["level"], 1);

    // Another start of the program reads the same progress back, and the planks are up.
    const GameRun check = RunGame(Args(),
                                  "store get CurrentWave\n"
                                  "store get PlayerMoney\n"
                                  "store get KillCount\n");
    ASSERT_EQ(check.answers.size(), 3u) << check.stdoutText;
    EXPECT_EQ(Answer(check, 0)["value"], last["wave"]);
    EXPECT_EQ(Answer(check, 1)["value"], last["money"]);
    EXPECT_EQ(Answer(check, 2)["value"], last["kills"]);
}

TEST_F(AutoPlayRunTest, ANewPlayersBotPlaysTheTutorialThroughItsControlsAndTheStoreSaysItIsDone) {
    newPlayer = true;  // the first launch: the tutorial takes the player from the door to level 1
    // The tutorial and a first wave within five game minutes (18000 frames).
    ASSERT_EQ(RunBot("--autoplay-waves 1 --frames 18000"), 0);
    const Json r = Report();
    ASSERT_TRUE(r.is_object()) << "the report is JSON";
    const Json& tutorial = r["tutorial"];
    EXPECT_EQ(tutorial["seen"], true) << tutorial.dump();
    ASSERT_EQ(tutorial["cleared"], true) << "stuck at stage " << tutorial["stage"];
    EXPECT_LT(tutorial["gameSeconds"].get<double>(), 240.0) << "the tutorial's steps take a few minutes at most";
    EXPECT_GE(r["weaponsGained"].get<int>(), 1) << "the tutorial's gun-shop step bought a weapon";
    EXPECT_GT(r["planks"].get<int>(), 0) << "the first door got its plank";
    ASSERT_EQ(r["wavesCleared"], 1);
    EXPECT_EQ(r["waves"][0]["level"], 1) << "the tutorial ends on level 1";
    EXPECT_GT(r["waves"][0]["gameSeconds"].get<double>(), tutorial["gameSeconds"].get<double>());
    EXPECT_EQ(r["store"]["verified"], true) << r["store"].dump();

    // The next start is past the tutorial: the store says so.
    const GameRun check = RunGame(Args(), "store get NeedTutorial\nstore get TutorialStage\n");
    ASSERT_EQ(check.answers.size(), 2u) << check.stdoutText;
    EXPECT_EQ(Answer(check, 0)["value"], 0) << check.stdoutText;
    EXPECT_EQ(Answer(check, 1)["value"], 18) << check.stdoutText;
}

TEST_F(AutoPlayRunTest, ABrokePlayersBotResumedAtTheGunShopEarnsThroughTheShopAndBuysItsWeapon) {
    newPlayer = true;
    // Saved in the gun-shop chapter (the car part installed) with less money than any weapon costs.
    const GameRun seed = RunGame(Args(),
                                 "store set TutorialStage 11\nstore set PlayerMoney 100\n"
                                 "store set CarDetailsCollected0 1\nstore set CarDetailsIsCollected0 true\n"
                                 "store set CarDetailsIsShown0 true\n");
    ASSERT_EQ(seed.answers.size(), 5u) << seed.stdoutText;
    ASSERT_EQ(RunBot("--autoplay-waves 1 --frames 7200"), 0);
    const Json r = Report();
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["tutorial"]["cleared"], true) << r["tutorial"].dump();
    EXPECT_GE(r["weaponsGained"].get<int>(), 1) << "a video offer's money paid for the weapon";
}

TEST_F(AutoPlayRunTest, TheBotFollowsTheCarTutorialToTheBaseAndPutsTheWheelsOn) {
    // The wheels complete once the bot is on level 1: the next wave's end starts the car
    // tutorial, which holds the following wave back until the wheels are on. The script
    // keeps the player standing: the fight is not what this checks.
    const GameRun seed = RunGame(Args(), "store set NeedCarTutorial true\n");
    ASSERT_EQ(seed.answers.size(), 1u) << seed.stdoutText;
    std::string script =
        "seconds 20\nstore set CarDetailsIsCollected1 true\nset CarManager.carDetails[1].isCollected true\n"
        "set CarManager.carDetails[1].detailsCollected 3\n";
    for (int i = 0; i < 60; ++i)
        script += "seconds 5\nset Player:DamageManager.currentHP 100000\nget TutorialManager.isCarTutorial\n";
    script += "store get CarDetailsIsShown1\nstore get NeedCarTutorial\nget GameplayManager.currentWave\n";
    const GameRun run = RunGame(Args() + " --autoplay", script);
    ASSERT_EQ(run.answers.size(), 4u + 180u + 3u) << run.stdoutText;
    bool ran = false;
    for (size_t i = 6; i < 184; i += 3) ran = ran || Answer(run, i)["value"] == true;
    EXPECT_TRUE(ran) << "the car tutorial started";
    EXPECT_EQ(Answer(run, 184)["value"], 1) << "the wheels are on the car";
    EXPECT_EQ(Answer(run, 185)["value"], 0) << "the car tutorial is done";
    EXPECT_GE(Answer(run, 186)["value"].get<int>(), 3) << "the waves went on after it";
}

TEST_F(AutoPlayRunTest, ARunCutShortBeforeItsWavesDoesNotClaimAVerifiedStore) {
    // Half a minute: not even the first wave is over.
    ASSERT_EQ(RunBot("--autoplay-waves 3 --frames 1800"), 0);
    const Json r = Report();
    ASSERT_TRUE(r.is_object());
    EXPECT_LT(r["wavesCleared"].get<int>(), 3);
    EXPECT_FALSE(r.contains("store")) << "the store is checked only at the end of the waves asked for";
}
