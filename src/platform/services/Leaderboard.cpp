#include "platform/services/Leaderboard.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace platform {
namespace {
std::map<std::string, int>& Local() {
    static std::map<std::string, int> scores;
    return scores;
}
std::string StoreKey(const std::string& board) { return "leaderboard." + board; }
}  // namespace

void Leaderboard::ReportScore(const std::string& board, int score) {
    if (!initialized_) return;
    if (score <= BestScore(board)) return;
    Local()[board] = score;
    if (KeyValueStore* s = KeyValueStore::Current()) s->SetInt(StoreKey(board), score);
}

int Leaderboard::BestScore(const std::string& board) {
    if (auto it = Local().find(board); it != Local().end()) return it->second;
    if (KeyValueStore* s = KeyValueStore::Current()) return s->GetInt(StoreKey(board), 0);
    return 0;
}

void Leaderboard::Show(const std::string& board) {
    if (!initialized_) return;
    ++shown_;
    Log::Info("leaderboard " + board + ": best " + std::to_string(BestScore(board)));
}

void Leaderboard::Reset() {
    initialized_ = false;
    shown_ = 0;
    Local().clear();
}

}  // namespace platform
