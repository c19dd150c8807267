#include <gtest/gtest.h>

#include <string>

#include "support/LiveGame.h"
#include "support/RunGame.h"

using platform::Json;

// The console reaches the game's operations by name, in the real game scene:
// level purchases, the level sale bookkeeping, car parts, plank kinds and the
// progress timers answer through `call` and move the state they own.
class InterfaceCallsTest : public GameRunTest {
protected:
    InterfaceCallsTest() : GameRunTest("interfacecalls.db") {}

    Json Ok(LiveGame& game, const std::string& command) {
        Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump() << "\n" << game.Transcript();
        return answer;
    }
    Json Call(LiveGame& game, const std::string& what) { return Ok(game, "call " + what)["value"]; }
    Json Stored(LiveGame& game, const std::string& key) { return Ok(game, "store get " + key)["value"]; }
};

TEST_F(InterfaceCallsTest, OperationsCalledByNameChangeTheGame) {
    LiveGame game(Args());
    Ok(game, "clock set 2026-03-10T12:00:00");
    Ok(game, "store set NeedTutorial false");
    Ok(game, "load GameScene");
    Ok(game, "wait-until GameplayManager.isGame == false 10");
    Ok(game, "frames 2");

    // A free level opens the first closed one; the next closed one follows it.
    const Json closed = Call(game, "GameplayManager.GetLastClosedLevel");
    ASSERT_TRUE(closed.is_number_integer()) << closed.dump();
    const int level = closed.get<int>();
    ASSERT_GT(level, 0);
    Call(game, "GameplayManager.BuyLevelForFree " + std::to_string(level));
    EXPECT_EQ(Stored(game, "OpenLevel" + std::to_string(level)), 1);
    EXPECT_NE(Call(game, "GameplayManager.GetLastClosedLevel"), level);

    // Buying with too little money leaves the level closed.
    Ok(game, "set GameplayManager.playerMoney 0");
    const int next = Call(game, "GameplayManager.GetLastClosedLevel").get<int>();
    Call(game, "GameplayManager.BuyLevel " + std::to_string(next));
    EXPECT_EQ(Call(game, "GameplayManager.GetLastClosedLevel"), next);

    // An opened sale notification records its discount and both show flags.
    Call(game, "NotificationManager.SetLevelSaleNotification 3 40");
    EXPECT_EQ(Stored(game, "DiscountLevelSale"), 40);
    EXPECT_EQ(Stored(game, "NeedShowLevelSale"), 1);
    EXPECT_EQ(Stored(game, "NeedShowNotificationOffer"), 1);

    // A static one: an absent timer key starts at 1970, so a 30-minute timer
    // has long run out, and the key is stored from then on.
    EXPECT_FALSE(Ok(game, "store has LootTimerProbe")["present"].get<bool>());
    const Json left = Call(game, "GameplayManager.GetOffsetTimer \"LootTimerProbe\" 1800");
    ASSERT_TRUE(left.is_number()) << left.dump();
    EXPECT_LT(left.get<double>(), 0.0);
    EXPECT_TRUE(Ok(game, "store has LootTimerProbe")["present"].get<bool>());

    // A collected car piece counts for the current part.
    const int pieces = Call(game, "CarManager.GetDetailCollected").get<int>();
    Call(game, "CarManager.AddDetail");
    EXPECT_EQ(Call(game, "CarManager.GetDetailCollected"), pieces + 1);

    // The chosen plank kind is saved.
    Call(game, "PlankManager.SetCurrentPlank 1");
    EXPECT_EQ(Stored(game, "currentPlankID"), 1);
}
