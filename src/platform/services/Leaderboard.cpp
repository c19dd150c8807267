#include "platform/services/Leaderboard.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace platform {
namespace {
// Without a store (tests) the boards live here.
std::map<std::string, std::vector<int>>& Local() {
    static std::map<std::string, std::vector<int>> scores;
    return scores;
}
std::map<std::string, int>& LocalLast() {
    static std::map<std::string, int> last;
    return last;
}
Leaderboard::Screen& ScreenSlot() {
    static Leaderboard::Screen screen;
    return screen;
}
std::string BestKey(const std::string& board) { return "leaderboard." + board; }
std::string TopKey(const std::string& board) { return "leaderboard." + board + ".top"; }
std::string LastKey(const std::string& board) { return "leaderboard." + board + ".last"; }
}  // namespace

std::vector<int> Leaderboard::TopScores(const std::string& board) {
    std::vector<int> top;
    if (KeyValueStore* s = KeyValueStore::Current()) {
        top = s->GetIntArray(TopKey(board));
        // A store from before the list kept only the best.
        if (top.empty() && s->HasKey(BestKey(board))) top.push_back(s->GetInt(BestKey(board), 0));
    } else if (auto it = Local().find(board); it != Local().end()) {
        top = it->second;
    }
    // Whatever the store held, the list is shown sorted and short.
    std::sort(top.begin(), top.end(), std::greater<int>());
    if (top.size() > kKeptScores) top.resize(kKeptScores);
    return top;
}

void Leaderboard::ReportScore(const std::string& board, int score) {
    if (!initialized_ || score <= 0) return;
    // The game reports its running score after every wave, and a score only
    // grows until progress starts over: a report not below the last one is
    // the same game going on and replaces its entry; a lower one is a new game.
    KeyValueStore* s = KeyValueStore::Current();
    int& localLast = LocalLast()[board];
    const int last = s ? s->GetInt(LastKey(board), 0) : localLast;
    std::vector<int> top = TopScores(board);
    if (last > 0 && score >= last)
        if (auto it = std::find(top.begin(), top.end(), last); it != top.end()) top.erase(it);
    top.insert(std::upper_bound(top.begin(), top.end(), score, std::greater<int>()), score);
    if (top.size() > kKeptScores) top.resize(kKeptScores);
    if (s) {
        s->SetIntArray(TopKey(board), top);
        s->SetInt(BestKey(board), top.front());
        s->SetInt(LastKey(board), score);
    } else {
        Local()[board] = top;
        localLast = score;
    }
}

int Leaderboard::BestScore(const std::string& board) {
    const std::vector<int> top = TopScores(board);
    return top.empty() ? 0 : top.front();
}

void Leaderboard::Show(const std::string& board) {
    if (!initialized_) return;
    ++shown_;
    if (ScreenSlot())
        ScreenSlot()(board);
    else
        Log::Info("leaderboard " + board + ": best " + std::to_string(BestScore(board)));
}

void Leaderboard::SetScreen(Screen screen) { ScreenSlot() = std::move(screen); }

void Leaderboard::Reset() {
    initialized_ = false;
    shown_ = 0;
    Local().clear();
    LocalLast().clear();
    ScreenSlot() = nullptr;
}

}  // namespace platform
