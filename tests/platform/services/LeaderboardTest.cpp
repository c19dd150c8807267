/*
 * Exercises the leaderboard's rules: requests before initialization are dropped, rising reports
 * belong to one game, ten entries are kept at most, and a screen callback can be set and removed.
 * The board's state is static and shared by the whole process, so the fixture clears it on both
 * sides of each test.
 */
#include "platform/services/Leaderboard.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using platform::Leaderboard;

class LeaderboardTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The engine is set up first and the board cleared after it; TearDown runs the two in the
        // opposite order.
        Leaderboard::Reset();
    }
    void TearDown() override {
        Leaderboard::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(LeaderboardTest, KeepsTheBestScoreAndDropsRequestsBeforeItIsReady) {
    Leaderboard::ReportScore("Highscore", 900);
    Leaderboard::Show("Highscore");
    EXPECT_EQ(Leaderboard::BestScore("Highscore"), 0);
    EXPECT_EQ(Leaderboard::shownCount(), 0);
    // The early requests are not replayed from here on: the final shown count is 1, from the later
    // Show alone.
    Leaderboard::Initialize();
    for (int s : {300, 1200, 800}) Leaderboard::ReportScore("Highscore", s);
    EXPECT_EQ(Leaderboard::BestScore("Highscore"), 1200);
    EXPECT_EQ(Leaderboard::BestScore("Other"), 0);
    Leaderboard::Show("Highscore");
    EXPECT_EQ(Leaderboard::shownCount(), 1);
}

TEST_F(LeaderboardTest, KeepsTheTenBestGamesAndAGameGoingOnReplacesItsOwnEntry) {
    Leaderboard::Initialize();
    // Reports after each wave of one game grow; a lower report is a new game.
    for (int s : {100, 250, 400}) Leaderboard::ReportScore("Highscore", s);
    // Each report is higher than the last, so 100 and 250 are replaced and one entry of 400
    // remains.
    EXPECT_EQ(Leaderboard::TopScores("Highscore"), (std::vector<int>{400}));
    // 50 is below 400 and opens a second game, whose entry then grows to 300.
    for (int s : {50, 300}) Leaderboard::ReportScore("Highscore", s);
    EXPECT_EQ(Leaderboard::TopScores("Highscore"), (std::vector<int>{400, 300}));
    Leaderboard::ReportScore("Highscore", 0);  // nothing scored: no entry
    for (int game = 1; game <= 12; ++game) {
        // Without this low report the totals 10, 20, 30 and so on would only rise and count as a
        // single game.
        Leaderboard::ReportScore("Highscore", 1);          // a new game starts low…
        Leaderboard::ReportScore("Highscore", 10 * game);  // …and ends here
    }
    const std::vector<int> top = Leaderboard::TopScores("Highscore");
    // Fourteen games have scored: 400, 300 and 120 down to 10 in tens. The best ten end at 50, so
    // 40, 30, 20 and 10 fall off.
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top.front(), 400);
    EXPECT_EQ(top[2], 120);
    EXPECT_EQ(top.back(), 50);
    // Walking backwards in rising order means the list itself runs from best to worst.
    EXPECT_TRUE(std::is_sorted(top.rbegin(), top.rend()));
    EXPECT_EQ(Leaderboard::BestScore("Highscore"), 400);
}

TEST_F(LeaderboardTest, TheGamesScreenShowsTheBoardWhileItIsSet) {
    Leaderboard::Initialize();
    std::vector<std::string> shown;
    // The callback holds a reference to the local list, so it must be removed before the test
    // returns.
    Leaderboard::SetScreen([&](const std::string& board) { shown.push_back(board); });
    Leaderboard::Show("Highscore");
    EXPECT_EQ(shown, (std::vector<std::string>{"Highscore"}));
    Leaderboard::SetScreen(nullptr);
    Leaderboard::Show("Highscore");
    EXPECT_EQ(shown.size(), 1u);
    // Both Show calls count, with a screen set or without one.
    EXPECT_EQ(Leaderboard::shownCount(), 2);
}
