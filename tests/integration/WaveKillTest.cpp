#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/LiveGame.h"
#include "support/RunGame.h"

using platform::Json;

namespace {
// NAN stands for a position that is not an array of three. Every ordered comparison with NAN is
// false, so EXPECT_LT fails on it. For [0, 0, 0] and [3, 0, 4] the result is 5.
double DistanceBetween(const Json& a, const Json& b) {
    if (!a.is_array() || !b.is_array() || a.size() != 3 || b.size() != 3) return NAN;
    double sum = 0;
    for (size_t i = 0; i < 3; ++i) sum += std::pow(a[i].get<double>() - b[i].get<double>(), 2);
    return std::sqrt(sum);
}
}  // namespace

// The real game on level 1, played from a live console: the test kills the
// zombies the spawners bring into play, one at a time, and watches the wave,
// the money, the score and the kill count after each kill.
class WaveKillTest : public GameRunTest {
protected:
    WaveKillTest() : GameRunTest("wavekill.db") {}

    // A command that must succeed; its answer.
    Json Ok(LiveGame& game, const std::string& command) {
        Json answer = game.Send(command);
        // ASSERT cannot be used in a function that returns a value, so a refused command marks the
        // test as failed and the caller still goes on with the answer.
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump() << "\n" << game.Transcript();
        return answer;
    }
    Json Get(LiveGame& game, const std::string& path) { return Ok(game, "get " + path)["value"]; }

    // The address of a zombie in play that is still alive, waiting for the
    // spawners up to `seconds` of game time; empty when none came.
    std::string LivingZombie(LiveGame& game, double seconds) {
        // Looks before each step of 0.25 s, so a zombie already in play costs no waiting. With 20
        // it looks 81 times, from 0 up to and including 20.
        for (double waited = 0; waited <= seconds; waited += 0.25) {
            const Json inPlay = Ok(game, "find-all tag:Enemy active")["paths"];
            for (const Json& path : inPlay) {
                const std::string address = path.get<std::string>();
                // An active object may already be dead, so the flag and the health are both asked
                // for. Until a zombie is killed, two calls can return the same one.
                if (Get(game, address + ":DamageManager.isDead") == false &&
                    Get(game, address + ":DamageManager.currentHP").get<double>() > 0)
                    return address;
            }
            Ok(game, "seconds 0.25");
        }
        return {};
    }
};

TEST_F(WaveKillTest, TheWaveEndsOnTheFrameAfterItsLastKillAndEveryKillPaysOnce) {
    LiveGame game(Args());
    Ok(game, "frames 2");
    Ok(game, "load GameScene");
    Ok(game, "wait-until GameplayManager.currentLevel == 0 5");
    Ok(game, "call GameplayManager.SwitchLevel 1");
    ASSERT_EQ(Ok(game, "wait-until GameplayManager.isWave == true 12")["ok"], true);
    // The loop below counts down from 4, so the quota is pinned first: a changed table fails here
    // and not halfway through the kills.
    const Json quotaByKind = Get(game, "GameplayManager.zombiesCount");
    ASSERT_EQ(quotaByKind, Json::array({4, 0, 0})) << "wave 0 of level 1 in the shipped tables";
    const int quota = 4;
    // Later checks add to these three baselines, so they hold whatever totals the game starts
    // with.
    const int money0 = Get(game, "GameplayManager.playerMoney").get<int>();
    const int score0 = Get(game, "GameplayManager.playerScore").get<int>();
    const int kills0 = Get(game, "GameplayManager.killCount").get<int>();

    // The first zombie out of a pool walks towards the player.
    const std::string first = LivingZombie(game, 20);
    ASSERT_FALSE(first.empty()) << "no zombie came into play\n" << game.Transcript();
    const double before =
        DistanceBetween(Get(game, first + ":Transform.position"), Get(game, "Player:Transform.position"));
    Ok(game, "seconds 2");
    const double after =
        DistanceBetween(Get(game, first + ":Transform.position"), Get(game, "Player:Transform.position"));
    // The distance must shrink by more than 1 in two seconds of game time: from 10, say, to below
    // 9.
    EXPECT_LT(after, before - 1.0) << first << " did not come closer";

    int paid = 0;
    for (int killed = 1; killed <= quota; ++killed) {
        const std::string zombie = LivingZombie(game, 20);
        ASSERT_FALSE(zombie.empty()) << "kill " << killed << ": no living zombie in play\n" << game.Transcript();
        ASSERT_EQ(Get(game, "GameplayManager.isWave"), true) << "kill " << killed;
        // Read before the blow, so the expected sum does not depend on what the kill leaves in
        // this field.
        const int value = Get(game, zombie + ":DamageManager.currentMoney").get<int>();
        Ok(game, "call " + zombie + ":DamageManager.ApplyDamage 1000000");
        // Just one frame passes before the checks, so a payment or a wave end that came later
        // would fail.
        Ok(game, "frames 1");
        paid += value;
        EXPECT_EQ(Get(game, zombie + ":DamageManager.isDead"), true) << zombie;
        // Kills 1 to 3 must leave the wave running and kill 4 must end it, while the first entry
        // of zombiesCount goes 3, 2, 1, 0.
        EXPECT_EQ(Get(game, "GameplayManager.isWave"), killed < quota) << "after kill " << killed;
        EXPECT_EQ(Get(game, "GameplayManager.zombiesCount"), Json::array({quota - killed, 0, 0}));
        // Money and score rise by the same sum. If the first two zombies carry 10 and 15, both
        // stand 25 above their baselines after kill 2.
        EXPECT_EQ(Get(game, "GameplayManager.playerMoney"), money0 + paid) << "after kill " << killed;
        EXPECT_EQ(Get(game, "GameplayManager.playerScore"), score0 + paid) << "after kill " << killed;
        EXPECT_EQ(Get(game, "GameplayManager.killCount"), kills0 + killed);
    }

    // A corpse hit again pays nothing, and the end of the wave saved the totals.
    Ok(game, "call " + first + ":DamageManager.ApplyDamage 1000000");
    Ok(game, "frames 2");
    EXPECT_EQ(Get(game, "GameplayManager.playerMoney"), money0 + paid);
    EXPECT_EQ(Get(game, "GameplayManager.killCount"), kills0 + quota);
    EXPECT_EQ(Get(game, "GameplayManager.isWave"), false);
    EXPECT_EQ(Ok(game, "store get PlayerMoney")["value"], money0 + paid);
    EXPECT_EQ(Ok(game, "store get PlayerScore")["value"], score0 + paid);
    EXPECT_EQ(Ok(game, "store get KillCount")["value"], kills0 + quota);
    EXPECT_EQ(Ok(game, "store get CurrentWave")["value"], 1) << "the next wave is wave 1";
    EXPECT_EQ(game.Finish(), 0) << game.Transcript();
}

// Level 1 with only its kind-2 spawner on and a quota larger than its pool:
// the player stands outside the east wall looking west across the farmhouse
// at that spawner's box, and every zombie is shot where it appears, so the
// corpses lie in view. The spawner still brings the whole quota and the wave
// ends.
TEST_F(WaveKillTest, AWaveWhoseCorpsesStayInViewStillEnds) {
    LiveGame game(Args());
    Ok(game, "frames 2");
    Ok(game, "load GameScene");
    Ok(game, "wait-until GameplayManager.currentLevel == 0 5");
    for (const char* other : {"1_1", "1_2", "1_4"})
        Ok(game, std::string("set /Level_1/SpawnAreas/ZombieSpawner_") + other + "/SpawnBox:GameObject.active false");
    Ok(game, "call GameplayManager.SwitchLevel 1");
    ASSERT_EQ(Ok(game, "wait-until GameplayManager.isWave == true 12")["ok"], true);
    constexpr int kQuota = 12;  // the pool holds 8
    Ok(game, "set GameplayManager.zombiesCount [0, " + std::to_string(kQuota) + ", 0]");
    Ok(game, "teleport SpawnArea_1_2");  // faces west, toward the building and the box behind it

    int kills = 0, seenLying = 0;
    std::vector<std::string> corpses;
    for (double waited = 0; waited < 400 && Get(game, "GameplayManager.isWave") == true; waited += 0.5) {
        const Json inPlay = Ok(game, "find-all tag:Enemy active")["paths"];
        for (const Json& path : inPlay) {
            const std::string zombie = path.get<std::string>();
            if (Get(game, zombie + ":DamageManager.isDead") == true) continue;
            Ok(game, "call " + zombie + ":DamageManager.ApplyDamage 1000000");
            corpses.push_back(zombie);
            ++kills;
        }
        Ok(game, "seconds 0.5");
        if (corpses.size() >= 8 && seenLying == 0)
            for (const std::string& corpse : corpses)
                if (Get(game, corpse + ":GameObject.activeSelf") == true) ++seenLying;
    }
    EXPECT_GT(seenLying, 0) << "the corpses lay in view";
    EXPECT_EQ(kills, kQuota);
    EXPECT_EQ(Get(game, "GameplayManager.isWave"), false) << "the wave ended";
    EXPECT_EQ(Get(game, "GameplayManager.zombiesCount"), Json::array({0, 0, 0}));
    EXPECT_EQ(game.Finish(), 0);
}

// Objects that share a name beside each other, on a small scene of this
// test's own: find-all gives each its own address, and the other commands
// take those addresses.
class ConsoleAddressTest : public ::testing::Test {
protected:
    std::string store = TestTempPath("address.db");
    std::string assets = TestTempPath("address-assets");
    void SetUp() override {
        // An ofstream does not create directories, so they come first. Each stream below is a
        // temporary that closes at the end of its statement, so the files are complete before the
        // game starts.
        std::filesystem::create_directories(assets + "/scenes");
        // The middle zombie is inactive and has no DamageManager, which gives the filters
        // something to leave out. The second root called Pool makes the root name ambiguous too,
        // so the expected addresses begin with /Pool#0.
        std::ofstream(assets + "/scenes/MenuScene.json") << R"({ "objects": [
            { "name": "Pool", "children": [
                { "name": "Zombie", "tag": "Enemy", "components": [ { "type": "DamageManager", "HP": 100 } ] },
                { "name": "Zombie", "tag": "Enemy", "active": false },
                { "name": "Zombie", "tag": "Enemy", "components": [ { "type": "DamageManager", "HP": 100 } ] } ] },
            { "name": "Pool" } ] })";
        std::ofstream(assets + "/scenes/GameScene.json") << R"({ "objects": [ { "name": "GameRoot" } ] })";
    }
    void TearDown() override {
        // The endings cover files that can lie beside the store, such as SQLite's -wal and -shm. A
        // file that does not exist is no error for std::filesystem::remove.
        for (const char* suffix : {"", "-wal", "-shm", ".key"}) std::filesystem::remove(store + suffix);
        std::filesystem::remove_all(assets);
    }
};

TEST_F(ConsoleAddressTest, FindAllAddressesWorkInEveryCommand) {
    // The order matters: 4 moves Zombie#2 before 5 and 6 read positions, 7 hurts it before 8 reads
    // the health, and 9 changes the tags only after 3 has searched by the old one. An inserted
    // command shifts the index of the answers after it.
    const std::string script =
        "frames 1\n"                                           // 0: the health components start
        "find-all Zombie\n"                                    // 1
        "find-all Zombie inactive\n"                           // 2
        "find-all tag:Enemy active\n"                          // 3
        "set /Pool/Zombie#2:Transform.position [1, 2, 3]\n"    // 4
        "get /Pool/Zombie#0:Transform.position\n"              // 5
        "find /Pool/Zombie#2\n"                                // 6
        "call /Pool/Zombie#2:DamageManager.ApplyDamage 30\n"   // 7
        "each Zombie active get {}:DamageManager.currentHP\n"  // 8
        "each Zombie set {}:GameObject.tag \"Walker\"\n"       // 9
        "find-all tag:Walker\n"                                // 10
        "find Pool\n"                                          // 11
        "get /Pool/Zombie#3:GameObject.name\n"                 // 12: no fourth Zombie
        "get Zombie#1:GameObject.name\n"                       // 13: a place needs a /path
        "each Zombie each Zombie get {}\n"                     // 14
        "each Zombie get GameObject.name\n"                    // 15: no {}
        "find-all\n"                                           // 16
        "find-all Zombie sideways\n"                           // 17
        "each Zombie get {}:Nothing.here\n";                   // 18: every item fails
    GameRun run = RunGame("--store " + store, script, assets);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 19u) << run.stdoutText;
    const Json all = Json::array({"/Pool#0/Zombie#0", "/Pool#0/Zombie#1", "/Pool#0/Zombie#2"});
    EXPECT_EQ(run.answers[1]["paths"], all);
    EXPECT_EQ(run.answers[1]["count"], 3);
    EXPECT_EQ(run.answers[2]["paths"], Json::array({"/Pool#0/Zombie#1"}));
    EXPECT_EQ(run.answers[3]["paths"], Json::array({"/Pool#0/Zombie#0", "/Pool#0/Zombie#2"}));
    EXPECT_EQ(run.answers[4]["value"], Json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(run.answers[5]["value"], Json::array({0.0, 0.0, 0.0})) << "only the addressed one moved";
    // A step without a number is accepted where names repeat: /Pool leads to the first one, and
    // the answer gives the full address.
    EXPECT_EQ(run.answers[6]["path"], "/Pool#0/Zombie#2");
    EXPECT_EQ(run.answers[6]["position"], Json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(run.answers[7]["ok"], true) << run.answers[7].dump();
    EXPECT_EQ(run.answers[8]["paths"], Json::array({"/Pool#0/Zombie#0", "/Pool#0/Zombie#2"}));
    ASSERT_EQ(run.answers[8]["answers"].size(), 2u) << run.answers[8].dump();
    // The answers run parallel to the paths, so entry 1 belongs to Zombie#2, and 100 - 30 leaves
    // 70.
    EXPECT_EQ(run.answers[8]["answers"][0]["value"], 100.0);
    EXPECT_EQ(run.answers[8]["answers"][1]["value"], 70.0) << "the damage went to the addressed zombie";
    EXPECT_EQ(run.answers[9]["failed"], 0) << run.answers[9].dump();
    EXPECT_EQ(run.answers[10]["paths"], all);
    EXPECT_EQ(run.answers[11]["path"], "/Pool#0") << "two roots are named Pool";
    for (size_t bad : {12u, 13u, 14u, 15u, 16u, 17u}) EXPECT_EQ(run.answers[bad]["ok"], false) << bad;
    EXPECT_NE(run.answers[13]["error"].get<std::string>().find("/path"), std::string::npos);
    // The command itself succeeds even when all its items fail; the failures show in the count and
    // in each item's own ok.
    EXPECT_EQ(run.answers[18]["ok"], true);
    EXPECT_EQ(run.answers[18]["failed"], 3);
    ASSERT_EQ(run.answers[18]["answers"].size(), 3u);
    EXPECT_EQ(run.answers[18]["answers"][0]["ok"], false);
}
