#include "platform/services/Leaderboard.h"
#include "support/EngineFixture.h"

using platform::Leaderboard;

class LeaderboardTest : public EngineFixture {
protected:
    void SetUp() override { EngineFixture::SetUp(); Leaderboard::Reset(); }
    void TearDown() override { Leaderboard::Reset(); EngineFixture::TearDown(); }
};

TEST_F(LeaderboardTest, KeepsTheBestScoreAndDropsRequestsBeforeItIsReady) {
    Leaderboard::ReportScore("Highscore", 900);
    Leaderboard::Show("Highscore");
    EXPECT_EQ(Leaderboard::BestScore("Highscore"), 0);
    EXPECT_EQ(Leaderboard::shownCount(), 0);
    Leaderboard::Initialize();
    for (int s : {300, 1200, 800}) Leaderboard::ReportScore("Highscore", s);
    EXPECT_EQ(Leaderboard::BestScore("Highscore"), 1200);
    EXPECT_EQ(Leaderboard::BestScore("Other"), 0);
    Leaderboard::Show("Highscore");
    EXPECT_EQ(Leaderboard::shownCount(), 1);
}
