/*
 * Moves the player between the base and the levels in the running game and watches what happens at
 * each moment of the change. Ok and Get send commands and read fields, StartAtBase loads the scene
 * with a prepared store, and Tile finds a level on the map. A journey passes through a LoadLevel
 * object, which darkens the screen, lets the level change while it is dark and then clears it. The
 * tests therefore wait for a state instead of a fixed time wherever the order of these steps
 * counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/LiveGame.h"
#include "support/RunGame.h"

using platform::Json;

// Travel in the real game scene from a live console: the portal at the base
// opens the level map, a closed level is bought on its tile and entered,
// the screen fades, and the hall's exit leads back once the wave is over.
class TravelFlowTest : public GameRunTest {
protected:
    TravelFlowTest() : GameRunTest("travelflow.db") {}

    Json Ok(LiveGame& game, const std::string& command, int timeout = 120) {
        Json answer = game.Send(command, timeout);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump() << "\n" << game.Transcript();
        return answer;
    }
    Json Get(LiveGame& game, const std::string& path) { return Ok(game, "get " + path)["value"]; }

    // The extra command is sent before the load, because the scene starts from the stored values.
    // The wait makes sure the game has settled at the base, where isGame is false.
    void StartAtBase(LiveGame& game, const std::string& extraStore = "") {
        Ok(game, "store set NeedTutorial false");
        if (!extraStore.empty()) Ok(game, extraStore);
        Ok(game, "load GameScene");
        Ok(game, "wait-until GameplayManager.isGame == false 10");
        Ok(game, "frames 2");
    }

    // The tile of the level with that index on the map.
    std::string Tile(LiveGame& game, int levelIndex) {
        // Reads the level index of each active tile in one command and returns the path at the
        // same position as the match, or an empty path when no tile has that index.
        const Json answer = Ok(game, "each LevelItem active get {}:GUILevelItemCollector.levelIndex");
        for (size_t i = 0; i < answer["answers"].size(); ++i)
            if (answer["answers"][i]["value"] == levelIndex) return answer["paths"][i].get<std::string>();
        return {};
    }
};

TEST_F(TravelFlowTest, ThePortalOpensTheMapALevelIsBoughtEnteredAndLeftThroughItsExitAfterTheWave) {
    LiveGame game(Args());
    StartAtBase(game, "store set PlayerMoney 1600");
    EXPECT_EQ(Get(game, "GameplayManager.currentLevel"), 0);
    Ok(game, "walk-to LevelEntrance_3 40");
    // The walk ends at the portal, so the stick is held forward until the map opens. It has to be
    // released afterwards, or the player would go on walking behind the window.
    Ok(game, "input move 0 1");
    Ok(game, "wait-until /Canvas/LevelMapWindow:GameObject.activeSelf == true 5");
    Ok(game, "input move 0 0");
    Ok(game, "seconds 1");
    // The base, level 0, has no tile.
    EXPECT_EQ(Get(game, "GUILevelMap.tileLevels"), Json::array({1, 2, 3, 4, 5, 6}));

    const std::string warehouse = Tile(game, 2);
    ASSERT_FALSE(warehouse.empty()) << game.Transcript();
    EXPECT_EQ(Ok(game, "text " + warehouse + "/BuyButton/PriceText")["text"], "$1500");
    EXPECT_EQ(Ok(game, "press " + warehouse + "/EnterButton")["clicked"], false) << "locked until bought";
    // The player has 1600: enough for the $1500 level, not for the $4000 one. Both are tried
    // before the purchase so that the refusal is not due to spent money.
    EXPECT_EQ(Ok(game, "press " + Tile(game, 3) + "/BuyButton")["clicked"], false) << "$4000 is out of reach";
    EXPECT_EQ(Ok(game, "press " + warehouse + "/BuyButton")["clicked"], true);
    Ok(game, "frames 2");
    EXPECT_EQ(Get(game, "GameplayManager.playerMoney"), 100);
    EXPECT_EQ(Ok(game, "store get OpenLevel2")["value"], 1);
    // The purchase shows in three places: 100 left of 1600, the stored mark and the open state of
    // the tile.
    EXPECT_EQ(Get(game, warehouse + ":GUILevelItemCollector.isOpen"), true);

    EXPECT_EQ(Ok(game, "press " + warehouse + "/EnterButton")["clicked"], true);
    // Two frames are enough for the fade to begin but not for the level to change, so the checks
    // below catch the state in between.
    Ok(game, "frames 2");
    EXPECT_EQ(Ok(game, "find LevelMapWindow")["active"], true) << "closing";
    EXPECT_EQ(Get(game, "/LoadLevels/LoadLevelShop:LoadLevel.needShowScreen"), true);
    EXPECT_EQ(Get(game, "GameplayManager.currentLevel"), 0) << "still dark, still at the base";
    Ok(game, "wait-until GameplayManager.currentLevel == 2 3");
    // The level number changes only near full darkness, so the player does not see the swap.
    EXPECT_GT(Get(game, "BlackScreen:WidgetGroup.alpha").get<double>(), 0.9);
    // The fade back must end at exactly 0, or the dark layer would stay over the game.
    Ok(game, "wait-until /LoadLevels/LoadLevelShop:LoadLevel.needHideScreen == false 3");
    EXPECT_EQ(Get(game, "BlackScreen:WidgetGroup.alpha"), 0.0);

    // The exit is shut while the wave runs.
    Ok(game, "wait-until GameplayManager.isWave == true 15");
    Ok(game, "teleport LevelExit_2");
    // Ten frames leave time for a wrong reaction to show; the exit must not even start to fade.
    Ok(game, "frames 10");
    EXPECT_EQ(Get(game, "/LoadLevels/LoadLevel_2:LoadLevel.needShowScreen"), false);
    EXPECT_EQ(Get(game, "GameplayManager.currentLevel"), 2);

    // The wave ends; walking into the exit again leads back.
    Ok(game, "teleport Player_Spawn_Level_2");
    // The wave is ended without a fight: no zombies of the three kinds are left to come, and
    // needPause asks for the break.
    Ok(game, "set GameplayManager.zombiesCount [0,0,0]");
    Ok(game, "set GameplayManager.needPause true");
    Ok(game, "wait-until GameplayManager.isWave == false 2");
    const int wave = Get(game, "GameplayManager.currentWave").get<int>();
    // The next test needs wave 0 for the opposite result, so this one makes sure that a wave has
    // been counted.
    EXPECT_GE(wave, 1);
    Ok(game, "teleport LevelExit_2");
    Ok(game, "frames 3");
    EXPECT_EQ(Get(game, "/LoadLevels/LoadLevel_2:LoadLevel.needShowScreen"), true);
    Ok(game, "frames 2");
    EXPECT_EQ(Get(game, "GameplayManager.isGame"), false) << "a wave was played: the game stops as the fade begins";
    Ok(game, "wait-until GameplayManager.currentLevel == 0 3");
    EXPECT_EQ(Ok(game, "store get CurrentLevel")["value"], 0);
    EXPECT_EQ(Ok(game, "store get GunShopEnter")["value"], 2) << "the start and this arrival";
}

// Leaving a hall before any wave was won keeps its countdown going through the fade.
TEST_F(TravelFlowTest, LeavingAtWaveZeroDoesNotStopTheGameDuringTheFade) {
    LiveGame game(Args());
    StartAtBase(game);
    // The level is entered directly, without the map or a purchase, because only the way back
    // matters here.
    Ok(game, "call GameplayManager.SwitchLevel 1");
    Ok(game, "frames 5");
    ASSERT_EQ(Get(game, "GameplayManager.currentWave"), 0);
    Ok(game, "call /LoadLevels/LoadLevel_1:LoadLevel.StartLoading");
    // After one second of the fade the game still runs; in the test above it had stopped within
    // five frames of reaching the exit.
    Ok(game, "seconds 1");
    EXPECT_EQ(Get(game, "GameplayManager.isGame"), true);
    Ok(game, "wait-until GameplayManager.currentLevel == 0 3");
    EXPECT_EQ(Get(game, "GameplayManager.isGame"), false) << "arrival at the base stops it";
}

// The free level for a player who keeps dying early: after a death at wave 4
// (or 5) it comes from that wave on, after any other from wave 6 on.
TEST_F(TravelFlowTest, TheFreeLevelOfferFollowsTheWaveOfTheLastDeath) {
    struct Case {
        int lastDeath, wave;
        bool offered;
    };
    // The pairs sit on both sides of each limit: after a death at wave 4 the offer is there at
    // wave 4 but not at 3, and after one at 3 or 7 it is there at wave 6 but not at 5.
    for (const Case c : {Case{4, 4, true}, Case{4, 3, false}, Case{3, 5, false}, Case{3, 6, true}, Case{7, 5, false},
                         Case{7, 6, true}}) {
        SCOPED_TRACE("death at " + std::to_string(c.lastDeath) + ", wave " + std::to_string(c.wave));
        // Each case needs its own store, because a bought level or a used offer from the case
        // before would change the result.
        RemoveStore();
        LiveGame game(Args());
        // StartAtBase takes only one extra command, so this value is stored ahead of it, still
        // before the scene loads.
        Ok(game, "store set PlayerDeadLastWave " + std::to_string(c.lastDeath));
        StartAtBase(game, "store set CurrentWave " + std::to_string(c.wave));
        EXPECT_EQ(Ok(game, "find LevelShopWindow")["active"], c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(Get(game, "GUILevelShopCollector.isAdvertising"), true);
        // Level 2 is the one that costs $1500 on the map; here it opens without money.
        EXPECT_EQ(Get(game, "GUILevelShopCollector.levelIndex"), 2);
        EXPECT_EQ(Ok(game, "text LevelShopPriceText")["text"], "Get Free");
        EXPECT_EQ(Ok(game, "press LevelShopBuy")["clicked"], true);
        Ok(game, "seconds 1");
        EXPECT_EQ(Ok(game, "store get OpenLevel2")["value"], 1);
        EXPECT_EQ(Ok(game, "store get NeedLevelAdvertisementOffer")["value"], 1) << "cleared at the next arrival";
        // Switching to the base counts as an arrival, and that is what clears the offer mark; the
        // purchase alone leaves it at 1.
        Ok(game, "call GameplayManager.SwitchLevel 0");
        EXPECT_EQ(Ok(game, "store get NeedLevelAdvertisementOffer")["value"], 0);
    }
}
