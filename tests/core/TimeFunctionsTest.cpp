/*
 * Checks two time helpers of GameplayManager: one moves a moment into the afternoon, the other
 * measures time against a moment kept in the store. The fixture stops the clock at a fixed noon,
 * so time passes only where a test advances it and the results can be compared closely.
 */
#include <memory>

#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "platform/core/Clock.h"
#include "platform/store/DateForm.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"

using namespace platform;
using game::GameplayManager;

class TimeFunctionsTest : public EngineFixture {
protected:
    std::unique_ptr<MemoryStore> memory;
    KeyValueStore* store = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        memory = std::make_unique<MemoryStore>();
        store = memory->store.get();
        Clock::FollowRealTime(false);
        // With no offset, local time and UTC are the same, so the results do not depend on the
        // machine's time zone.
        Clock::SetLocalOffsetSeconds(0);
        Clock::SetLocal(DateTime::FromCivil(2026, 6, 10, 12, 0, 0, DateKind::Local));
    }
    void TearDown() override {
        memory.reset();
        EngineFixture::TearDown();
    }
};

TEST_F(TimeFunctionsTest, GoodTimeMovesMomentsIntoTheAfternoonWindow) {
    struct Case {
        int h, m, s;
        int expectH, expectM, expectS;
    };
    // The window runs from 13:00:00 to 22:00:00 with both ends included. Anything outside becomes
    // 13:00:00 of the same day, so 22:00:01 moves back nine hours and 12:59:59 moves on by a
    // second.
    for (Case c : {Case{23, 30, 0, 13, 0, 0}, Case{9, 15, 0, 13, 0, 0}, Case{22, 0, 0, 22, 0, 0},
                   Case{13, 0, 0, 13, 0, 0}, Case{17, 45, 10, 17, 45, 10}, Case{12, 59, 59, 13, 0, 0},
                   Case{22, 0, 1, 13, 0, 0}, Case{0, 0, 0, 13, 0, 0}}) {
        DateTime in = DateTime::FromCivil(2026, 3, 4, c.h, c.m, c.s, DateKind::Local);
        DateTime out = GameplayManager::GetGoodTime(in);
        EXPECT_EQ(out.Day(), 4) << c.h << ":" << c.m << " stays on its day";
        EXPECT_EQ(out.Hour(), c.expectH) << c.h << ":" << c.m;
        EXPECT_EQ(out.Minute(), c.expectM) << c.h << ":" << c.m;
        EXPECT_EQ(out.Second(), c.expectS) << c.h << ":" << c.m;
    }
}

TEST_F(TimeFunctionsTest, OffsetTimerOnAnAbsentKeyIsExpiredAndStores1970) {
    const float left = GameplayManager::GetOffsetTimer("LevelSaleOfferTimer", 1800);
    EXPECT_LT(left, -1.0e9f) << "1970 lies decades back";
    ASSERT_TRUE(store->HasKey("LevelSaleOfferTimer"));
    EXPECT_EQ(store->GetString("LevelSaleOfferTimer"), "621355968000000000");
}

TEST_F(TimeFunctionsTest, OffsetTimerCountsFromAStoredMoment) {
    game::GameStore::SetNow("TimeLastLoot3");
    Clock::Advance(600);
    // With a length the result is the time left, 1800 - 600 = 1200. Without one it is the time
    // elapsed, 600.
    EXPECT_NEAR(GameplayManager::GetOffsetTimer("TimeLastLoot3", 1800), 1200.0f, 0.01f);
    EXPECT_NEAR(GameplayManager::GetOffsetTimer("TimeLastLoot3"), 600.0f, 0.01f);
    // A moment in the future reads as negative elapsed time.
    game::GameStore::SetDate("Future", Clock::Now().AddSeconds(300));
    EXPECT_NEAR(GameplayManager::GetOffsetTimer("Future"), -300.0f, 0.01f);
}
