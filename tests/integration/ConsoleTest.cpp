/*
 * Runs the game as a separate process on a scripted list of console commands and checks the JSON
 * answers it gives back. Answers are matched to commands by position, so adding or removing a
 * command shifts the index of the checks after it. Within a test, what one run leaves for the next
 * travels through the store file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/RunGame.h"

using platform::Json;

// The console is tried on two small scenes of its own, so changes to the
// shipped scenes don't move its expectations.
class ConsoleTest : public ::testing::Test {
protected:
    std::string store = TestTempPath("console.db");
    std::string assets = TestTempPath("console-assets");
    void SetUp() override {
        // A run that was cut short skips TearDown, so a leftover store is removed before the game
        // opens it.
        std::filesystem::remove(store);
        std::filesystem::create_directories(assets + "/scenes");
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before a game starts.
        std::ofstream(assets + "/scenes/MenuScene.json") << R"({ "objects": [ { "name": "MenuRoot", "children": [
            { "name": "MenuCamera", "transform": { "position": [0, 1.6, -5] } } ] } ] })";
        std::ofstream(assets + "/scenes/GameScene.json") << R"({ "objects": [ { "name": "GameRoot", "children": [
            { "name": "MainCamera", "transform": { "position": [0, 1.7, 0] } } ] } ] })";
    }
    void TearDown() override {
        // remove() on a file that doesn't exist is no error, so the list can name every possible
        // side file.
        for (const char* suffix : {"", "-wal", "-shm", ".key"}) std::filesystem::remove(store + suffix);
        std::filesystem::remove_all(assets);
    }
    std::string Args() const { return "--store " + store; }
};

TEST_F(ConsoleTest, StoreValuesSurviveARestart) {
    GameRun first = RunGame(Args(), "store set PlayerMoney 750\nframes 2\nquit\n", assets);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.answers.size(), 3u) << first.stdoutText;
    EXPECT_EQ(first.answers[0]["ok"], true);
    GameRun second = RunGame(Args(), "store get PlayerMoney\nstore get Missing\nstore has PlayerMoney\n", assets);
    ASSERT_EQ(second.answers.size(), 3u) << second.stdoutText;
    EXPECT_EQ(second.answers[0]["value"], 750);
    // Asking for a key that was never set is still a good command: `ok` is true and `present` is
    // false.
    EXPECT_EQ(second.answers[1]["ok"], true);
    EXPECT_EQ(second.answers[1]["present"], false);
    EXPECT_EQ(second.answers[2]["present"], true);
}

TEST_F(ConsoleTest, EveryCommandAnswersOneLineAndBadOnesDoNotStopTheRun) {
    const std::string script =
        "# a comment, then a blank line\n"
        "\n"
        "scene\n"
        "frobnicate 1 2\n"
        "frames x\n"
        "get NoSuchType.field\n"
        "get MenuCamera:Transform.position.y\n"
        "set MenuCamera:Transform.position [1, 2, 3]\n"
        "get /MenuRoot/MenuCamera:Transform.position\n"
        "set MenuCamera:Transform.position {broken\n"
        "find MenuCamera\n"
        "find Nobody\n"
        "clock set 2026-05-01T12:00:00\n"
        "clock advance 3600\n"
        "focus lost\n"
        "seconds 0.5\n"
        "load NoSuchScene\n"
        "load GameScene\n"
        "wait-until GameObject.name == 1 0.1\n"
        "wait-until MainCamera:GameObject.activeInHierarchy == true 5\n"
        "scene\n"
        "tree\n"
        "store set Flag true\n"
        "store dump\n";
    GameRun run = RunGame(Args() + " --clock 2026-01-01T08:00:00", script, assets);
    ASSERT_EQ(run.exitCode, 0);
    // The 24 script lines give 22 answers, because the comment and the blank line get none;
    // `scene` is 0 and `store dump` is 21.
    ASSERT_EQ(run.answers.size(), 22u) << run.stdoutText;
    auto ok = [&](size_t i) { return run.answers[i]["ok"] == true; };
    EXPECT_TRUE(ok(0));
    EXPECT_EQ(run.answers[0]["scene"], "MenuScene");
    // In order: an unknown command, a count that is no number, an unknown type, broken JSON, an
    // unknown scene, and a wait whose condition isn't met.
    for (size_t bad : {1u, 2u, 3u, 7u, 14u, 16u}) EXPECT_FALSE(ok(bad)) << bad << " " << run.answers[bad].dump();
    EXPECT_NEAR(run.answers[4]["value"].get<double>(), 1.6, 1e-5);
    EXPECT_EQ(run.answers[6]["value"], Json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(run.answers[8]["found"], true);
    EXPECT_EQ(run.answers[8]["path"], "/MenuRoot/MenuCamera");
    EXPECT_EQ(run.answers[9]["found"], false);
    // Set to 12:00 and advanced by 3600 s, which makes 13:00.
    EXPECT_EQ(run.answers[11]["now"], "2026-05-01T13:00:00");
    EXPECT_TRUE(ok(15));
    EXPECT_TRUE(ok(17)) << run.answers[17].dump();
    EXPECT_EQ(run.answers[18]["scene"], "GameScene");
    EXPECT_TRUE(ok(19));
    EXPECT_EQ(run.answers[21]["entries"]["Flag"], 1) << "booleans are stored as 1";
}
