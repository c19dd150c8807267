// Console lines written to break the game: each gets a clear error, the run
// goes on, and the store is never changed by a refused line.
#include <gtest/gtest.h>

#include "support/OthersCanReach.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "support/RunGame.h"

using platform::Json;

namespace {

// Deep(3) gives "[[[]]]". The brackets balance, so the text is valid JSON and its depth is the
// only reason to refuse it. The depth must not be negative, since the cast would turn it into a
// huge length.
std::string Deep(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

}  // namespace

// Runs the game on a scene folder of its own holding one object, Cam, so the lines below have a
// target without depending on the shipped scenes. Tests must pass assets to RunGame for this to
// take effect.
class HostileConsoleTest : public GameRunTest {
protected:
    HostileConsoleTest() : GameRunTest("hostile-console.db") {}
    std::string assets = TestTempPath("hostile-console-assets");
    void SetUp() override {
        GameRunTest::SetUp();
        std::filesystem::create_directories(assets + "/scenes");
        // The temporary stream closes at the end of the statement, so the scene is completely on
        // disk before a game starts.
        std::ofstream(assets + "/scenes/MenuScene.json") << R"({ "objects": [ { "name": "Cam" } ] })";
    }
    void TearDown() override {
        GameRunTest::TearDown();
        std::filesystem::remove_all(assets);
    }
};

// The script is two setup lines, one line per case, then three closing lines. Case i is therefore
// answer i + 2, and the closing answers start at the number of cases + 2.
TEST_F(HostileConsoleTest, RefusedLinesAnswerAnErrorAndLeaveTheStoreAlone) {
    struct Case {
        std::string line;
        const char* error;  // part of the answer's error
    };
    // Several values sit just past a limit: 2147483648 and -2147483649 are one beyond the 32-bit
    // range. An advance of -99999999999 seconds is about 3169 years, which from 2026 lands before
    // year 1. For walk-to, 1e30 still fits a float and is refused for its frame count, while 1e300
    // does not fit and gets the usage text.
    const Case cases[] = {
        {"set Cam:Transform.position " + Deep(100000), "nests deeper than 256 levels"},
        {"call Cam:Transform.Translate " + Deep(100000), "nests deeper than 256 levels"},
        {"store set Money " + Deep(100000), "nests deeper than 256 levels"},
        {"wait-until Cam:Transform.position == " + Deep(30000) + " 1", "nests deeper than 256 levels"},
        {"clock advance 1e300", "leaves the years 1 … 9999"},
        {"clock advance -1e300", "leaves the years 1 … 9999"},
        {"clock advance -99999999999", "leaves the years 1 … 9999"},
        {"frames 1e19", "at most 10000000"},
        {"seconds 1e300", "more frames than one command runs"},
        {"wait-until Time.frameCount == -1 1e300", "more frames than one command runs"},
        {"store set Money 18446744073709551615", "integers are 32-bit"},
        {"store set Money 2147483648", "integers are 32-bit"},
        {"store set Money -2147483649", "integers are 32-bit"},
        {"store set Money [1, 99999999999]", "integers are 32-bit"},
        {"store set Money 1e300", "floats are 32-bit"},
        {"set Cam:Transform.position [1e300, 0, 0]", "out of the float range"},
        {"walk-to Cam 1e30", "more frames than one command runs"},
        {"walk-to Cam 1e300", "usage: walk-to"},
        {"input look 1e300 0", "usage: input"},
    };
    // Known values to compare with at the end: a refused line that still wrote something would
    // move one of them.
    std::string script = "store set Money 750\nclock set 2026-05-01T12:00:00\n";
    for (const Case& c : cases) script += c.line + "\n";
    script += "store dump\nclock get\nstore set Money 2147483647\n";
    const GameRun run = RunGame(Args(), script, assets);
    ASSERT_EQ(run.exitCode, 0) << run.stdoutText.substr(0, 2000);
    // An exact count shows that each line got one answer, the huge ones included. Output is cut to
    // 2000 characters because an echoed line could fill the log with brackets.
    ASSERT_EQ(run.answers.size(), std::size(cases) + 5) << run.stdoutText.substr(0, 2000);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Json& answer = Answer(run, i + 2);
        EXPECT_EQ(answer["ok"], false) << cases[i].line.substr(0, 80);
        // A missing error reads as an empty text, in which no expected part is found, so the case
        // fails instead of throwing.
        EXPECT_NE(answer.value("error", "").find(cases[i].error), std::string::npos)
            << cases[i].line.substr(0, 80) << " -> " << answer.dump().substr(0, 300);
    }
    const size_t after = std::size(cases) + 2;
    EXPECT_EQ(Answer(run, after)["entries"]["Money"], 750) << "no refused line changed the store";
    EXPECT_EQ(Answer(run, after + 1)["now"], "2026-05-01T12:00:00") << "no refused move changed the clock";
    // Exactly the limit, one below the refused 2147483648: the range check must not be off by one.
    EXPECT_EQ(Answer(run, after + 2)["value"], 2147483647) << "the largest 32-bit value is still taken";
}

TEST_F(HostileConsoleTest, StoreVerifyListsTheKeysWhoseCheckFails) {
    GameRun first = RunGame(Args(), "store set Money 750\nstore set Gems 3\nstore verify\nquit\n", assets);
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(Answer(first, 2)["failing"], Json::array()) << first.stdoutText;
    {
        // Someone edits the file: the value changes, its check entry does not.
        auto kv = platform::KeyValueStore::Open(store);
        // Without a persistent store the edit would never reach the file, and the second run would
        // have nothing to detect.
        ASSERT_TRUE(kv->IsPersistent());
        kv->SetInt("Money", 999999);
        // Committed and closed by the end of this block, before the second run opens the same
        // file.
        ASSERT_TRUE(kv->Commit());
    }
    GameRun second = RunGame(Args(), "store verify\nstore get Money\n", assets);
    // Gems was not edited and must stay off the list, so the check works key by key.
    EXPECT_EQ(Answer(second, 0)["failing"], Json::array({"Money"})) << second.stdoutText;
    EXPECT_EQ(Answer(second, 0)["count"], 1);
    EXPECT_EQ(Answer(second, 1)["value"], 999999) << "reads still use the stored value";
}

// Stores 777 while the folder is writable, takes the write permission away, and runs the game
// again. That run must load the value, report that the store is read-only, and still finish
// normally.
TEST_F(HostileConsoleTest, AReadOnlyStoreShowsItsProgressAndSaysSo) {
    const std::string dir = TestTempPath("read-only-store");
    // Clears what an interrupted earlier run may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/store.db";
    ASSERT_EQ(RunGame("--store " + path + " --network none", "store set PlayerMoney 777\nquit\n", assets).exitCode, 0);
    std::string prefix;
    if (::geteuid() == 0) {
        // root writes anything: play the run as "nobody", as a player without rights would.
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is not installed";
        // Both are needed under the other user id: the folder to read the store, and the program
        // file to start at all.
        if (!OthersCanReach(dir) || !OthersCanReach(EMBERLINE_BINARY))
            GTEST_SKIP() << "a user without rights cannot reach the game or " << dir;
        prefix = "--reuid=65534 --regid=65534 --clear-groups ";
    }
    // Files become read-only, and the folder too, so nothing can be created or replaced next to
    // the store.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) ::chmod(entry.path().c_str(), 0444);
    ::chmod(dir.c_str(), 0555);
    // The run by hand: RunGame has no place for setpriv in front of the program.
    const std::string script = TestTempPath("read-only-script.txt");
    std::ofstream(script) << "store get PlayerMoney\nstore set PlayerMoney 5\n";
    // Standard error is joined to the output, so the read-only notice is found whichever stream
    // carries it.
    const std::string cmd = (prefix.empty() ? "" : "setpriv " + prefix) + "env EMBERLINE_ASSETS='" + assets + "' " +
                            EMBERLINE_BINARY + " --headless --no-status --network none --store " + path + " --script " +
                            script + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    // Reads to the end before pclose, so the game cannot block on a full pipe. Lines longer than
    // the buffer arrive in pieces and are joined again here.
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // A refused write is not a failed run: the game still exits with 0.
    EXPECT_EQ(::pclose(p), 0) << out;
    ::chmod(dir.c_str(), 0755);
    EXPECT_NE(out.find("is read-only; its progress is loaded but this run's changes will not be saved"),
              std::string::npos)
        << out;
    // Compares the answer as printed, so key order and spacing count as well as the values.
    EXPECT_NE(out.find(R"({"key":"PlayerMoney","ok":true,"present":true,"readOnly":true,"value":777})"),
              std::string::npos)
        << out;
    EXPECT_EQ(RunGame("--store " + path + " --network none", "store get PlayerMoney\n", assets).answers.at(0)["value"],
              777)
        << "the refused write never reached the file";
    // Works because the folder is writable again; deleting a file needs write permission on its
    // folder, not on the file.
    std::filesystem::remove_all(dir);
}
