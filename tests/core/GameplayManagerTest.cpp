/*
 * Runs the wave controller through small simulated frames and checks its fields, the HUD lines,
 * the saved values and the objects it drives. Saved progress is written to GameStore before
 * BuildScene, because the controller reads it while waking; a first frame then runs its start, and
 * SwitchLevel begins a countdown that leads into a wave. Tests end a wave by zeroing zombiesCount
 * and raising needPause, then running one frame. The balance tables, the network override and the
 * store outlive a single scene, so the fixture renews them around each test; the leaderboard and
 * the ad manager's flag are reset by the tests that use them.
 */
#include <memory>

#include "core/BalanceSettings.h"
#include "core/EnemySpawner.h"
#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "loot/LootMessages.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/Leaderboard.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Text.h"
#include "services/AdvertismentManager.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"
#include "ui/GUIMessageCollector.h"

using namespace platform;
using game::GameplayManager;
using game::GameStore;

// A game scene built in code: a base and two combat levels with their doors
// and spawn points, the player and the HUD lines.
class GameplayManagerTest : public EngineFixture {
protected:
    // Owns the storage that the raw pointer below looks into, so `store` is valid only from SetUp
    // until the reset at the end of TearDown.
    std::unique_ptr<MemoryStore> memory;
    KeyValueStore* store = nullptr;
    // This and the pointers below stay null until BuildScene fills them. They refer to scene
    // objects and do not own them.
    GameplayManager* gm = nullptr;
    Text* timer = nullptr;
    Text* score = nullptr;
    Text* money = nullptr;
    GameObject* player = nullptr;

    // The order matters: the network is forced off before GetSettings runs, so loading sees no
    // connection. The load is asserted because later expectations are computed from the loaded
    // tables.
    void SetUp() override {
        EngineFixture::SetUp();
        memory = std::make_unique<MemoryStore>();
        store = memory->store.get();
        game::BalanceSettings::ResetForTests();
        NetworkReachability::Override(Reachability::None);
        ASSERT_TRUE(game::BalanceSettings::GetSettings());
    }
    // The base teardown goes first, while the memory store still exists, so anything it shuts down
    // can still reach saved values. Passing nullopt lifts the network override for whatever runs
    // next.
    void TearDown() override {
        EngineFixture::TearDown();
        NetworkReachability::Override(std::nullopt);
        game::BalanceSettings::ResetForTests();
        memory.reset();
    }

    Text* HudText(const char* name) {
        GameObject* o = GameObject::Create(name);
        return o->AddComponent<Text>();
    }

    // Builds the scene; the controller wakes up at once and starts on the first frame.
    void BuildScene(int levelCount = 3) {
        player = GameObject::Create("Player");
        player->tag = "Player";
        timer = HudText("TimerForPlayer");
        score = HudText("ScoreForPlayer");
        money = HudText("MoneyText");
        // A marker that no balance would produce, so a test can tell an untouched line from one
        // the controller has written.
        money->text = "scene text";
        std::vector<game::Levels> levels;
        for (int i = 0; i < levelCount; ++i) {
            GameObject* root = GameObject::Create("Level_" + std::to_string(i));
            // Roots stand 100 apart on x and each spawn point is 1 further along, so arriving in
            // level 1 puts the player at 100 + 1 = 101.
            root->transform()->SetPosition({i * 100.0f, 0, 0});
            GameObject* spawn = GameObject::Create("Player_Spawn_Level_" + std::to_string(i), root->transform());
            spawn->transform()->SetLocalPosition({1, 0, 2});
            // Level 0 is the base and gets no door objects; door lookups make sense from level 1
            // upwards.
            if (i > 0) {
                GameObject::Create("Door_GunShop_" + std::to_string(i), root->transform());
                GameObject::Create("Door_GunShop_Block_" + std::to_string(i), root->transform());
            }
            game::Levels l;
            l.level = root;
            // Levels 0 and 1 start open and level 2 closed, so a saved true for level 2 visibly
            // differs from the scene value.
            l.isOpen = i <= 1;
            l.serialNumber = i;
            levels.push_back(l);
        }
        GameObject* host = GameObject::Create("GameplayManager");
        host->SetActive(false);  // set the fields first, as a scene file would
        gm = host->AddComponent<GameplayManager>();
        gm->levels = levels;
        gm->timerForPlayer = timer;
        gm->scoreForPlayer = score;
        gm->moneyText = money;
        // Activation wakes the controller with its fields already set. Values put into GameStore
        // after this point are too late for the restore.
        host->SetActive(true);
    }
    GameObject* Door(int level) {
        return GameObject::Find("/Level_" + std::to_string(level) + "/Door_GunShop_" + std::to_string(level));
    }
    // The wave test calls this while the block is switched off, so the lookup by full path has to
    // return inactive objects. The lookup by bare name is relied on for the opposite: it must not
    // find the inactive Level_0.
    GameObject* Block(int level) {
        return GameObject::Find("/Level_" + std::to_string(level) + "/Door_GunShop_Block_" + std::to_string(level));
    }
    // Steps of 0.02 s make 50 frames a second. Adding 0.5 rounds to the nearest frame, so 3.1 s
    // gives 155 frames even if the float product lands just below 155.
    void Seconds(float s) { Frames(static_cast<int>(s * 50 + 0.5f), 0.02f); }
};

TEST_F(GameplayManagerTest, CreationRestoresProgressAndSeedsOpenLevels) {
    GameStore::SetInt("CurrentWave", 7);
    GameStore::SetInt("PlayerMoney", 900);
    GameStore::SetInt("KillCount", 40);
    GameStore::SetBool("OpenLevel2", true);
    BuildScene();
    EXPECT_EQ(gm->currentWave, 7);
    EXPECT_EQ(gm->playerMoney, 900);
    EXPECT_EQ(gm->killCount, 40);
    EXPECT_TRUE(gm->levels[2].isOpen) << "the store wins over the scene value";
    EXPECT_TRUE(GameStore::GetBool("OpenLevel1")) << "absent keys get the scene value";
    EXPECT_TRUE(GameStore::Has("OpenLevel0"));
    EXPECT_EQ(gm->wavesOnLevels, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(GameStore::Has("WavesOnLevels")) << "nothing written before the first wave";
    EXPECT_EQ(gm->zombiesCount.size(), 3u);
    EXPECT_EQ(gm->zombiesCount[0], game::BalanceSettings::GetZombiesSettings(7, 0)) << "wave 7 settings at creation";
}

TEST_F(GameplayManagerTest, ADeathClearsMoneyButKeepsWaveKillsAndScore) {
    // The starting balance differs from the 200 expected afterwards, which shows that a death
    // replaces the money with a fixed sum instead of subtracting from it.
    GameStore::SetInt("PlayerMoney", 4321);
    GameStore::SetInt("CurrentWave", 5);
    GameStore::SetInt("KillCount", 70);
    GameStore::SetInt("PlayerScore", 999);
    GameStore::SetBool("PlayerDead", true);
    BuildScene();
    EXPECT_EQ(gm->playerMoney, 200);
    EXPECT_EQ(gm->currentWave, 5);
    EXPECT_EQ(gm->killCount, 70);
    EXPECT_EQ(gm->playerScore, 999);
    // The flag is used up by this creation, so a later one does not apply the same death again.
    EXPECT_FALSE(GameStore::GetBool("PlayerDead"));
    // Waking alone restores the fields; the money line and CurrentLevel are checked only after the
    // controller's first frame.
    Frames(1, 0.02f);
    EXPECT_EQ(money->text, "200");
    EXPECT_EQ(GameStore::GetInt("CurrentLevel"), 0) << "the first start puts the player on the base";
}

TEST_F(GameplayManagerTest, AWaveRunsFromCountdownToTheNextPause) {
    BuildScene();
    Frames(1, 0.02f);  // first start: the base
    EXPECT_EQ(gm->currentLevel, 0);
    EXPECT_EQ(GameStore::GetInt("GunShopEnter"), 1);
    EXPECT_NE(timer->text.find(": 0"), std::string::npos) << "score at the base: " << timer->text;
    EXPECT_TRUE(score->gameObject()->activeSelf());

    gm->SwitchLevel(1);
    EXPECT_FALSE(GameObject::Find("Level_0")) << "only the current level's root is active";
    EXPECT_FLOAT_EQ(player->transform()->position().x, 101.0f) << "moved to Player_Spawn_Level_1";
    Frames(1, 0.02f);
    EXPECT_EQ(timer->text, "10");
    EXPECT_TRUE(gm->needOpenDoor);
    EXPECT_FALSE(Block(1)->activeSelf()) << "the door is open during the countdown";
    // The countdown from 10 is followed in steps of 1, 6 and 3.1 s: it reads 9, then 3, and the
    // wave is on after 10.1 s. The extra tenth keeps the check clear of the exact moment of
    // change.
    Seconds(1.0f);
    EXPECT_EQ(timer->text, "9");
    EXPECT_EQ(timer->color, Color::White());
    Seconds(6.0f);
    EXPECT_EQ(timer->text, "3");
    // White has every channel at 1, so green below 1 together with red above green means a shift
    // towards red, not mere dimming.
    EXPECT_LT(timer->color.g, 1.0f) << "the last third turns red";
    EXPECT_GT(timer->color.r, timer->color.g);
    EXPECT_FALSE(gm->isWave);
    Seconds(3.1f);
    ASSERT_TRUE(gm->isWave);
    EXPECT_TRUE(gm->needCloseDoor || !gm->needOpenDoor);
    // Wave 0 uses table row 0, summed over the three zombie kinds. Before any kill, the number
    // left and the wave's full size are both equal to this sum.
    const int quota = game::BalanceSettings::GetZombiesSettings(0, 0) +
                      game::BalanceSettings::GetZombiesSettings(0, 1) + game::BalanceSettings::GetZombiesSettings(0, 2);
    EXPECT_EQ(gm->GetZombieCount(), quota);
    EXPECT_EQ(gm->currentWaveMaxZombie, quota);
    Seconds(2.1f);
    EXPECT_TRUE(Block(1)->activeSelf()) << "a finished close shows the block again";
    EXPECT_FALSE(gm->needCloseDoor);

    // The last zombies die in one frame: one recount ends the wave.
    gm->zombiesCount = {0, 0, 0};
    // Stands in for the kills: the zeroed quota says nobody is left, and this flag asks for the
    // recount that notices it on the next frame.
    gm->needPause = true;
    Frames(1, 0.02f);
    EXPECT_FALSE(gm->isWave);
    EXPECT_EQ(gm->currentWave, 1);
    EXPECT_EQ(GameStore::GetInt("CurrentWave"), 1);
    // The count is kept per level and indexed by level number, so one wave finished in level 1
    // changes only the middle entry.
    EXPECT_EQ(GameStore::GetIntArray("WavesOnLevels"), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_TRUE(gm->needOpenDoor);
    EXPECT_EQ(timer->text, "Zombies: 0") << "the recount's counter shows until the pause countdown ticks";
    Seconds(1);
    // The pause between waves is longer than the countdown on entering a level: one second in, it
    // reads 19 where the other read 9.
    EXPECT_EQ(timer->text, "19");

    // Leaving during the pause stops the countdown; coming back starts at 10 with the same wave.
    Seconds(3);
    gm->SwitchLevel(0);
    EXPECT_EQ(GameStore::GetInt("GunShopEnter"), 2);
    // Longer than what was left of the pause, so a countdown still running at the base would have
    // started a wave by now.
    Seconds(30);
    EXPECT_FALSE(gm->isWave) << "no wave starts at the base";
    gm->SwitchLevel(1);
    Frames(1, 0.02f);
    EXPECT_EQ(timer->text, "10");
    EXPECT_EQ(gm->currentWave, 1);
}

TEST_F(GameplayManagerTest, AnEmptyWaveEndsOnTheNextFrameAndOneZombieIsTheRandomOne) {
    BuildScene();
    Frames(1, 0.02f);
    gm->SwitchLevel(1);
    Frames(1, 0.02f);
    gm->currentWave = 0;
    // Force a wave row with nothing in it by clearing the tables' rows.
    game::BalanceSettings::waves.clear();
    // Called directly to skip the countdown. With no row to read, the wave has a size of 0, and no
    // kill will ever come to end it.
    gm->StartWave();
    EXPECT_EQ(gm->currentWaveMaxZombie, 0);
    Frames(1, 0.02f);
    EXPECT_FALSE(gm->isWave) << "a wave of no zombies must not hang";
    EXPECT_EQ(gm->currentWave, 1);

    game::BalanceSettings::Wave one;
    // The id matches currentWave, which the empty wave has just raised from 0 to 1, although this
    // is the table's only row and sits at index 0.
    one.id = 1;
    one.moneyMultiplier = one.damageMultiplier = one.healthMultiplier = 1;
    one.zombies = {1, 0, 0};
    game::BalanceSettings::waves.push_back(one);
    gm->StartWave();
    EXPECT_EQ(gm->currentWaveMaxZombie, 1);
    EXPECT_EQ(gm->randomZombie, 1);
}

TEST_F(GameplayManagerTest, WaveSettingsPastTwentyAddTheExtras) {
    BuildScene();
    struct Case {
        int wave, row, extra;
        float bonus;
    };
    // Each case names the wave, the table row it reuses, the extra zombies and the multiplier
    // bonus. Wave 30 takes row 10 with 2 more zombies and 0.1 added. Waves 25 and 75 share row 15
    // but differ in extras, 1 against 5, so the row alone does not fix the difficulty. Wave 20 is
    // the last one here that uses its own row unchanged.
    for (Case c : {Case{20, 20, 0, 0}, Case{25, 15, 1, 0.05f}, Case{30, 10, 2, 0.1f}, Case{75, 15, 5, 0.3f}}) {
        gm->currentWave = c.wave;
        gm->SetWaveSettings();
        EXPECT_EQ(gm->zombiesCount[0], game::BalanceSettings::GetZombiesSettings(c.row, 0) + c.extra) << c.wave;
        EXPECT_EQ(gm->zombiesCount[1], game::BalanceSettings::GetZombiesSettings(c.row, 1) + c.extra) << c.wave;
        // The extras go to the first two kinds only; the third keeps the row's count.
        EXPECT_EQ(gm->zombiesCount[2], game::BalanceSettings::GetZombiesSettings(c.row, 2)) << c.wave;
        EXPECT_NEAR(gm->healthMultiplier, game::BalanceSettings::GetMultiplierSettings(c.row, 2) + c.bonus, 1e-5f);
        EXPECT_NEAR(gm->damageMultiplier, game::BalanceSettings::GetMultiplierSettings(c.row, 1) + c.bonus, 1e-5f);
        // The bonus raises health and damage but not money, so this must equal the row's value
        // with nothing added.
        EXPECT_FLOAT_EQ(gm->moneyMultiplier, game::BalanceSettings::GetMultiplierSettings(c.row, 0));
    }
}

TEST_F(GameplayManagerTest, MoneyScoreAndKills) {
    BuildScene();
    Frames(1, 0.02f);
    EXPECT_EQ(money->text, "scene text") << "a balance of 0 leaves the scene text alone";
    gm->AddMoneyTemp(30);
    // The fraction is cut off, not rounded: 12.9 adds 12 points.
    gm->AddScore(12.9f);
    gm->AddKill();
    Frames(1, 0.02f);
    EXPECT_EQ(money->text, "30");
    EXPECT_EQ(gm->playerScore, 12);
    EXPECT_EQ(gm->killCount, 1);
    EXPECT_EQ(gm->currentWaveKilledZombie, 1);
    EXPECT_FALSE(GameStore::Has("PlayerMoney")) << "kill money is not saved";
    // Saving writes the balance held in memory, so the 30 from kills is stored along with this 5,
    // giving 35.
    gm->AddMoney(5);
    EXPECT_EQ(GameStore::GetInt("PlayerMoney"), 35) << "a pickup saves the whole balance";
    // The balance is not held at zero: 35 - 50 is stored as -15.
    gm->RemoveMoney(50);
    EXPECT_EQ(GameStore::GetInt("PlayerMoney"), -15);
}

// The message feed, the leaderboard of the ad manager and the spawners are
// the controller's partners: each hears of the wave through its own calls.
TEST_F(GameplayManagerTest, TheFeedTheLeaderboardAndTheSpawnersHearOfTheWave) {
    // This flag and the leaderboard are static and the fixture does not reset them, so the test
    // clears both before use and again at the end.
    game::AdvertismentManager::isInitialized = false;
    Leaderboard::Reset();
    Leaderboard::Initialize();
    GameObject* feedObject = GameObject::Create("LootMessages");
    // Kept inactive until the template is assigned, so the feed wakes with its field set.
    feedObject->SetActive(false);
    auto* feed = feedObject->AddComponent<game::LootMessages>();
    GameObject* line = GameObject::Create("TextLine");
    line->SetActive(false);
    line->AddComponent<game::GUIMessageCollector>();
    feed->textMessageTemplate = line;
    feedObject->SetActive(true);
    GameObject::Create("AdvertismentManager")->AddComponent<game::AdvertismentManager>();
    game::EnemySpawner* spawners[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject* s = GameObject::Create("Spawner_" + std::to_string(i));
        s->tag = "EnemySpawner";
        // These spawners get no zombies; only their onActive flag is of interest here.
        spawners[i] = s->AddComponent<game::EnemySpawner>();
        spawners[i]->isTutorial = i == 1;
    }
    BuildScene();
    Frames(1, 0.02f);
    gm->SwitchLevel(1);
    Frames(1, 0.02f);
    ASSERT_EQ(feed->count, 1) << "the countdown's start message";
    // No line was placed under feedObject by the test, so one found there was put there by the
    // feed. Passing true includes inactive children in the search.
    const auto* shown = feedObject->GetComponentInChildren<game::GUIMessageCollector>(true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->message, "Get ready!");
    EXPECT_FALSE(spawners[0]->onActive || spawners[1]->onActive) << "no spawner runs before the wave";

    // No frame runs between these calls and their checks, so starting and stopping the tutorial
    // wave must act on the spawners at once.
    gm->StartTutorialWave();
    EXPECT_FALSE(spawners[0]->onActive);
    EXPECT_TRUE(spawners[1]->onActive) << "the tutorial wave wakes only the tutorial's spawners";
    gm->StopTutorialWave();
    EXPECT_FALSE(spawners[1]->onActive);

    Seconds(10.1f);
    ASSERT_TRUE(gm->isWave);
    // A regular wave wakes both spawners, the tutorial one included.
    EXPECT_TRUE(spawners[0]->onActive && spawners[1]->onActive);
    EXPECT_EQ(feed->count, 2) << "the wave's start message";
    gm->playerScore = 321;
    gm->zombiesCount = {0, 0, 0};
    gm->needPause = true;
    Frames(1, 0.02f);
    EXPECT_FALSE(gm->isWave);
    EXPECT_FALSE(spawners[0]->onActive || spawners[1]->onActive);
    EXPECT_EQ(Leaderboard::BestScore("Highscore"), 321) << "a finished wave reports the score";
    EXPECT_EQ(feed->count, 3) << "the pause's shop message";
    Leaderboard::Reset();
    game::AdvertismentManager::isInitialized = false;
}

// A scene brings its own copy of the run-long ad manager, which removes
// itself when it wakes; the controller woke before it and must still reach
// the one that stays.
TEST_F(GameplayManagerTest, AFinishedWaveReachesTheKeptAdManagerWhenTheScenesCopyWakesLater) {
    game::AdvertismentManager::isInitialized = false;
    Leaderboard::Reset();
    Leaderboard::Initialize();
    auto* kept = GameObject::Create("AdvertismentManager")->AddComponent<game::AdvertismentManager>();
    GameObject* copy = ActiveScene().CreateObject("AdvertismentManager", nullptr, true);  // as the loader builds it
    copy->AddComponent<game::AdvertismentManager>();
    BuildScene();
    // The copy wakes only here, after BuildScene has woken the controller, so both managers
    // existed at that moment. This order is the point of the test: a reference to the copy would
    // be lost once it removes itself.
    SceneManager::ActivateBuilt({copy});
    Frames(1, 0.02f);
    // Checked after a frame has passed, so the copy's removal has had time to take effect.
    ASSERT_EQ(FindObjectsOfType<game::AdvertismentManager>(), std::vector<game::AdvertismentManager*>{kept});
    gm->SwitchLevel(1);
    Seconds(10.2f);
    ASSERT_TRUE(gm->isWave);
    gm->playerScore = 77;
    gm->zombiesCount = {0, 0, 0};
    gm->needPause = true;
    Frames(1, 0.02f);
    EXPECT_EQ(Leaderboard::BestScore("Highscore"), 77);
    Leaderboard::Reset();
    game::AdvertismentManager::isInitialized = false;
}
