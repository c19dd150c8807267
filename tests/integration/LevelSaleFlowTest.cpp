#include <gtest/gtest.h>

#include <string>

#include "support/LiveGame.h"
#include "support/RunGame.h"

using platform::Json;

// The level sale end to end on the device clock, in the real game scene: a
// notification is scheduled at the first arrival at the base, delivered when
// the clock passes its moment, opened from the tray, and the sale follows.
class LevelSaleFlowTest : public GameRunTest {
protected:
    LevelSaleFlowTest() : GameRunTest("levelsale.db") {}

    Json Ok(LiveGame& game, const std::string& command) {
        Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump() << "\n" << game.Transcript();
        return answer;
    }
    Json Get(LiveGame& game, const std::string& path) { return Ok(game, "get " + path)["value"]; }
    Json Stored(LiveGame& game, const std::string& key) { return Ok(game, "store get " + key)["value"]; }

    void StartAtBase(LiveGame& game, const std::string& now) {
        Ok(game, "clock set " + now);
        Ok(game, "store set NeedTutorial false");
        Ok(game, "store set PlayerMoney 20000");
        Ok(game, "load GameScene");
        Ok(game, "wait-until GameplayManager.isGame == false 10");
        Ok(game, "frames 2");
    }

    // Schedules, delivers and opens the first sale notification; its discount.
    int OpenTheSaleNotification(LiveGame& game) {
        Json list = Ok(game, "notification list")["notifications"];
        EXPECT_EQ(list.size(), 1u) << list.dump();
        if (list.size() != 1) return 0;
        EXPECT_EQ(list[0]["when"], "2026-03-11T19:00:00") << "19:00 of the next day";
        EXPECT_EQ(list[0]["data"]["notificationID"], 1);
        EXPECT_EQ(list[0]["data"]["levelIndex"], 2);
        const int discount = list[0]["data"]["discount"].get<int>();
        EXPECT_TRUE(discount == 30 || discount == 40 || discount == 50) << discount;
        EXPECT_EQ(list[0]["body"], "Only now a discount on the level " + std::to_string(discount) + "%");

        Ok(game, "call GameplayManager.SwitchLevel 0");
        EXPECT_EQ(Ok(game, "notification list")["notifications"].size(), 1u) << "one at a time";

        Ok(game, "focus lost");
        Ok(game, "clock advance 111600");  // 2026-03-11T19:00
        Ok(game, "frames 2");
        EXPECT_EQ(Ok(game, "notification list")["notifications"][0]["delivered"], true);
        EXPECT_EQ(Ok(game, "notification open {\"id\":" + std::to_string(list[0]["id"].get<int>()) + "}")["opened"],
                  true);
        EXPECT_EQ(Stored(game, "NeedShowLevelSale"), 1);
        EXPECT_EQ(Stored(game, "NeedShowNotificationOffer"), 1);
        EXPECT_EQ(Stored(game, "DiscountLevelSale"), discount);
        EXPECT_EQ(Stored(game, "LevelSaleNotificationIsSended"), 0);
        return discount;
    }
};

TEST_F(LevelSaleFlowTest, AnOpenedNotificationStartsAThirtyMinuteSaleAndBuyingOnSaleEndsIt) {
    LiveGame game(Args());
    StartAtBase(game, "2026-03-10T12:00:00");
    const int discount = OpenTheSaleNotification(game);
    ASSERT_NE(discount, 0);

    // Back in front after opening it: a second later the sale is on.
    Ok(game, "seconds 1.5");
    EXPECT_EQ(Ok(game, "find LevelShopWindow")["active"], true);
    EXPECT_EQ(Get(game, "GUILevelShopCollector.isAdvertising"), false);
    EXPECT_EQ(Get(game, "GUILevelShopCollector.levelIndex"), 2);
    const int price = 1500 - 1500 * discount / 100;
    EXPECT_EQ(Ok(game, "text LevelShopPriceText")["text"], "$" + std::to_string(price));
    EXPECT_EQ(Ok(game, "text OfferTimerText")["shown"], "Sale 00:29:59");
    EXPECT_EQ(Ok(game, "text TimerText")["text"], "00:29:59");
    EXPECT_EQ(Stored(game, "NeedShowLevelSale"), 0);

    EXPECT_EQ(Ok(game, "press LevelShopBuy")["clicked"], true);
    Ok(game, "seconds 1");
    EXPECT_EQ(Stored(game, "OpenLevel2"), 1);
    EXPECT_EQ(Get(game, "GameplayManager.playerMoney"), 20000 - price);
    EXPECT_EQ(Stored(game, "NeedShowNotificationOffer"), 0);
    EXPECT_EQ(Ok(game, "find LevelShopWindow")["active"], false);
    EXPECT_EQ(Get(game, "LevelOfferButton:WidgetGroup.alpha"), 0.0) << "the sale button is gone";

    // The next arrival may schedule the next closed level, two days ahead now.
    Ok(game, "call GameplayManager.SwitchLevel 0");
    const Json list = Ok(game, "notification list")["notifications"];
    ASSERT_EQ(list.size(), 1u) << list.dump();
    EXPECT_EQ(list[0]["data"]["levelIndex"], 3);
    EXPECT_EQ(list[0]["when"], "2026-03-13T19:00:00");
}

// The app closed ten minutes into the sale and opened again thirty minutes
// later at the base: the sale is over and no window comes.
TEST_F(LevelSaleFlowTest, FortyMinutesAwayEndTheSaleWithoutShowingTheWindow) {
    {
        LiveGame game(Args());
        StartAtBase(game, "2026-03-10T12:00:00");
        ASSERT_NE(OpenTheSaleNotification(game), 0);
        Ok(game, "seconds 1.5");
        EXPECT_EQ(Ok(game, "find LevelShopWindow")["active"], true);
        Ok(game, "quit");
    }
    LiveGame game(Args());
    Ok(game, "clock set 2026-03-11T19:40:02");
    Ok(game, "load GameScene");
    Ok(game, "wait-until GameplayManager.isGame == false 10");
    Ok(game, "seconds 1.5");
    EXPECT_EQ(Ok(game, "find LevelShopWindow")["active"], false);
    EXPECT_EQ(Stored(game, "NeedShowNotificationOffer"), 0);
    EXPECT_EQ(Stored(game, "OpenLevel2"), 0);
}

// What an opened notification changes, by kind and by whether the game was in
// front: only from the background do the flags move; the badge goes to 0 in
// both cases once the user opened it.
TEST_F(LevelSaleFlowTest, OpenedNotificationsMoveTheFlagsOnlyFromTheBackground) {
    LiveGame game(Args());
    StartAtBase(game, "2026-03-10T12:00:00");
    Ok(game, "store set NeedShowLevelSale false");
    Ok(game, "store set SecretRoomNotificationIsSended true");
    Ok(game,
       "notification open {\"data\":{\"notificationID\":1,\"levelIndex\":2,\"discount\":30},\"foreground\":true}");
    Ok(game, "frames 1");
    EXPECT_EQ(Stored(game, "NeedShowLevelSale"), 0) << "in front: only the badge";
    EXPECT_EQ(Ok(game, "notification list")["badge"], 0);
    Ok(game, "notification open {\"data\":{\"notificationID\":0}}");
    Ok(game, "frames 1");
    EXPECT_EQ(Stored(game, "SecretRoomNotificationIsSended"), 0) << "a new room notification may go out";
    Ok(game, "notification open {\"data\":{\"notificationID\":1,\"levelIndex\":5,\"discount\":50}}");
    Ok(game, "frames 1");
    EXPECT_EQ(Stored(game, "NeedShowLevelSale"), 1);
    EXPECT_EQ(Stored(game, "DiscountLevelSale"), 50);
    // A user-data value that is not an integer, and a notification the tray never had.
    EXPECT_EQ(game.Send("notification open {\"data\":{\"discount\":\"much\"}}")["ok"], false);
    EXPECT_EQ(game.Send("notification open {\"id\":42}")["ok"], false);
    EXPECT_EQ(Stored(game, "DiscountLevelSale"), 50);
}
