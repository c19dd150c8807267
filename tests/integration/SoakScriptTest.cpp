#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunGame.h"

using platform::Json;

// scripts/soak.py on a short run of this build: the bot's waves pass, and the
// checks after the run catch a store file or a report that differs from what
// the bot saw.
class SoakScriptTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    struct Outcome {
        int exitCode = -1;
        std::string output;
    };
    static Outcome Soak(const std::string& args) {
        const std::string cmd = "python3 " + std::string(EMBERLINE_TEST_DIR) + "/../../scripts/soak.py " +
                                EMBERLINE_BINARY + " " + args + " 2>&1";
        Outcome o;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return o;
        char buf[4096];
        while (std::fgets(buf, sizeof buf, p)) o.output += buf;
        const int status = ::pclose(p);
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return o;
    }
    Json Report() const {
        std::ifstream in(dir + "/report.json");
        return in ? Json::parse(in, nullptr, false) : Json();
    }
    void WriteReport(const Json& r) const { std::ofstream(dir + "/report.json") << r.dump(2); }
    // A verified write through the program: the check entry matches the new value.
    void StoreSet(const std::string& key, int value) const {
        RunGame("--store " + dir + "/store.db --network none", "store set " + key + " " + std::to_string(value) + "\n");
    }

    const std::string dir = TestTempPath("soak-run");
};

TEST_F(SoakScriptTest, AShortSoakPassesAndItsChecksCatchAStoreOrAReportThatDiffersFromWhatTheBotSaw) {
    const Outcome run = Soak("--waves 2 --limit 5 --dir " + dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("soak: the store file holds what the bot saw"), std::string::npos) << run.output;
    const Json report = Report();
    ASSERT_TRUE(report.is_object());
    ASSERT_EQ(report["wavesCleared"], 2);
    const Json seen = report["seen"];
    ASSERT_TRUE(seen.contains("PlayerMoney")) << seen.dump();
    EXPECT_TRUE(seen.contains("WavesOnLevels") && seen.contains("KillCount") && seen.contains("MedicBagCount"));
    EXPECT_EQ(Soak("--check " + dir).exitCode, 0) << "the check alone passes on the same run";

    // Money that is not what the bot saw, though its check entry is sound.
    const int money = seen["PlayerMoney"].get<int>();
    StoreSet("PlayerMoney", money + 1);
    Outcome moneyOff = Soak("--check " + dir);
    EXPECT_EQ(moneyOff.exitCode, 1) << moneyOff.output;
    EXPECT_NE(moneyOff.output.find("PlayerMoney is " + std::to_string(money + 1)), std::string::npos)
        << moneyOff.output;
    StoreSet("PlayerMoney", money);
    ASSERT_EQ(Soak("--check " + dir).exitCode, 0);

    // A level's wave counter missing a wave in the rows.
    Json rows = report;
    rows["waves"][1]["levelWaves"] = rows["waves"][0]["levelWaves"].get<int>() + 2;
    WriteReport(rows);
    const Outcome rowOff = Soak("--check " + dir);
    EXPECT_EQ(rowOff.exitCode, 1) << rowOff.output;
    EXPECT_NE(rowOff.output.find("row 1: level"), std::string::npos) << rowOff.output;

    // A last wave cleared on another level than the one whose counter the bot saw go up.
    Json level = report;
    level["waves"][1]["level"] = 2;
    level["waves"][1]["levelWaves"] = 1;
    WriteReport(level);
    const Outcome levelOff = Soak("--check " + dir);
    EXPECT_EQ(levelOff.exitCode, 1) << levelOff.output;
    EXPECT_NE(levelOff.output.find("level 2: its last row counts 1 waves"), std::string::npos) << levelOff.output;

    // A weapon the bot saw that the store does not hold.
    Json weapon = report;
    weapon["seen"]["WeaponID7"] = 1;
    WriteReport(weapon);
    const Outcome weaponOff = Soak("--check " + dir);
    EXPECT_EQ(weaponOff.exitCode, 1) << weaponOff.output;
    EXPECT_NE(weaponOff.output.find("WeaponID7 is 0 in the store file"), std::string::npos) << weaponOff.output;
}
