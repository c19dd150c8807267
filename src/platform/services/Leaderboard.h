#pragma once
// The services kit's leaderboards. The desktop backend keeps the best score
// of each board locally (in the store when one is open) and "shows" a board
// by logging it; a board request before Initialize is dropped.
#include <string>

namespace platform {

class Leaderboard {
public:
    static bool IsInitialized() { return initialized_; }
    static void Initialize() { initialized_ = true; }
    static void ReportScore(const std::string& board, int score);  // keeps the best
    static int BestScore(const std::string& board);                // 0 when none
    static void Show(const std::string& board);
    static int shownCount() { return shown_; }
    static void Reset();

private:
    static inline bool initialized_ = false;
    static inline int shown_ = 0;
};

}  // namespace platform
