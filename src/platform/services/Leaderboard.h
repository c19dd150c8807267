#pragma once
// The services kit's leaderboards. The desktop backend keeps each board's
// best scores locally (the ten best, in the store when one is open) and
// shows a board through the screen the game installed (the menu's
// leaderboard window), else by logging it; requests before Initialize are
// dropped.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Leaderboard {
public:
    static constexpr int kKeptScores = 10;
    using Screen = std::function<void(const std::string& board)>;

    static bool IsInitialized() { return initialized_; }
    static void Initialize() { initialized_ = true; }
    static void ReportScore(const std::string& board, int score);  // kept when among the ten best
    static int BestScore(const std::string& board);                // 0 when none
    static std::vector<int> TopScores(const std::string& board);   // best first, at most kKeptScores
    static void Show(const std::string& board);
    static int shownCount() { return shown_; }
    // The desktop's board screen; an empty one puts the log line back.
    static void SetScreen(Screen screen);
    static void Reset();

private:
    static inline bool initialized_ = false;
    static inline int shown_ = 0;
};

}  // namespace platform
