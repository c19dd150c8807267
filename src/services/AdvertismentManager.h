#pragma once
// Rewards of rewarded videos (money, a revival, a level), the one internet
// check of the run, and the leaderboard. One instance lives for the whole
// run; the copies later scenes bring along remove themselves.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace game {

class AdvertismentManager : public platform::Behaviour {
public:
    std::string APIKey;
    std::string APIKeyAndroid;
    std::string APIKeyIOS;
    int adsReward = 0;  // 0 money, 1 revival, 2 level
    int levelIndex = 9;
    bool needAds = true;
    bool bannerStatus = true;
    bool hasConnect = false;
    int moneyForAds = 500;
    std::string connectivityUrl = "http://connectivitycheck.gstatic.com/generate_204";  // a well-known page
    static inline bool isInitialized = false;

    void Awake() override;

    // Rewards: each sets the kind and pays at once.
    void MoneyForAds(int money);
    void RestartForAds();
    void LevelForAds(int levelID);
    void GetAdReward();

    void ShowRewardedVideo();  // the internet check with a message when it fails
    void ShowLeaderboard();
    void ReportScore(int score);
    void ShowSkippableVideo() {}
    void ShowNonSkippableVideo() {}

private:
    platform::Routine CheckInternet(std::function<void(bool)> callback);
};

}  // namespace game
