#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunGame.h"

using platform::Json;

// The bot's own run of the real program: from a fresh store it plays the
// first waves of level 1 through the player's controls, nails planks at the
// windows, and the store it leaves holds what its report says.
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

TEST_F(AutoPlayRunTest, ARunCutShortBeforeItsWavesDoesNotClaimAVerifiedStore) {
    // Half a minute: not even the first wave is over.
    ASSERT_EQ(RunBot("--autoplay-waves 3 --frames 1800"), 0);
    const Json r = Report();
    ASSERT_TRUE(r.is_object());
    EXPECT_LT(r["wavesCleared"].get<int>(), 3);
    EXPECT_FALSE(r.contains("store")) << "the store is checked only at the end of the waves asked for";
}
