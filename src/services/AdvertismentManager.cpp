/*
 * Pays rewards, checks the connection and forwards to the leaderboard from one component that
 * outlives scene changes. The reward entry points store the kind and its argument in fields, then
 * GetAdReward reads those fields and calls the manager found in the current scene. The connection
 * check is a coroutine that reports through a callback, used once at startup to fill hasConnect
 * and again when a video is asked for.
 */
#include "services/AdvertismentManager.h"

#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "localization/MultiLanguages.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/Leaderboard.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace game {

namespace {
constexpr const char* kBoard = "Highscore";
}

void AdvertismentManager::Awake() {
    // The flag is static, so a second instance leaves here before it copies a key or starts a
    // check of its own.
    if (isInitialized) {
        Destroy(gameObject());
        return;
    }
    isInitialized = true;
    DontDestroyOnLoad(gameObject());
    APIKey = APIKeyAndroid;
    // The answer can come many frames later, so the callback holds a Ref and tests it instead of
    // keeping a raw this.
    Ref<AdvertismentManager> self(this);
    StartCoroutine(CheckInternet([self](bool ok) {
        if (AdvertismentManager* m = self.Get()) m->hasConnect = ok;
    }));
}

// The callback is taken by value because the coroutine suspends: its own copy stays alive until
// the request has answered.
Routine AdvertismentManager::CheckInternet(std::function<void(bool)> callback) {
    // With no network at all there is nothing to ask.
    if (NetworkReachability::Current() == Reachability::None) {
        callback(false);
        co_return;
    }
    auto request = HttpClient::GetAsync(connectivityUrl);
    Until answered{[request] { return request->IsDone(); }};  // named: see Routine.h
    co_await answered;
    // An empty error text alone counts as connected; the status and the body are not looked at
    // here.
    callback(request->Response().error.empty());
}

void AdvertismentManager::ShowRewardedVideo() {
    Ref<AdvertismentManager> self(this);
    StartCoroutine(CheckInternet([self](bool ok) {
        // A working connection ends here without any action; the message window opens only after a
        // failed check.
        if (ok || !self) return;
        if (GUIManager* gui = FindObjectOfType<GUIManager>())
            gui->OpenMessageWindow(MultiLanguages::INTERNET_MESSAGE());
    }));
}

void AdvertismentManager::MoneyForAds(int money) {
    adsReward = 0;
    moneyForAds = money;
    GetAdReward();
}

void AdvertismentManager::RestartForAds() {
    adsReward = 1;
    GetAdReward();
}

void AdvertismentManager::LevelForAds(int levelID) {
    adsReward = 2;
    levelIndex = levelID;
    GetAdReward();
}

// Pays whatever kind adsReward holds, so that field and its argument must be set before the call.
// The fields are not reset afterwards: calling this directly after MoneyForAds(750) pays 750
// again. Other kinds do nothing.
void AdvertismentManager::GetAdReward() {
    switch (adsReward) {
        case 0:
            if (GameplayManager* gm = FindObjectOfType<GameplayManager>()) gm->AddMoney(moneyForAds);
            break;
        case 1:
            // The stored death flag is cleared before the scene restarts, so the restarted scene
            // does not find it still set.
            GameStore::SetBool(keys::PlayerDead, false);
            if (GUIManager* gui = FindObjectOfType<GUIManager>()) gui->RestartGameScene();
            break;
        case 2:
            if (GameplayManager* gm = FindObjectOfType<GameplayManager>()) gm->BuyLevelForFree(levelIndex);
            break;
        default: break;
    }
}

void AdvertismentManager::ShowLeaderboard() {
    if (Leaderboard::IsInitialized()) Leaderboard::Show(kBoard);
}

void AdvertismentManager::ReportScore(int score) {
    // A score reported before the leaderboard is initialized is dropped, not kept for later.
    if (Leaderboard::IsInitialized()) Leaderboard::ReportScore(kBoard, score);
}

EMBERLINE_REGISTER(AdvertismentManager, platform::Behaviour) {
    t.Field("APIKey", &AdvertismentManager::APIKey)
        .Field("APIKeyAndroid", &AdvertismentManager::APIKeyAndroid)
        .Field("APIKeyIOS", &AdvertismentManager::APIKeyIOS)
        .Field("adsReward", &AdvertismentManager::adsReward)
        .Field("levelIndex", &AdvertismentManager::levelIndex)
        .Field("needAds", &AdvertismentManager::needAds)
        .Field("bannerStatus", &AdvertismentManager::bannerStatus)
        .Field("hasConnect", &AdvertismentManager::hasConnect)
        .Field("moneyForAds", &AdvertismentManager::moneyForAds)
        .Field("connectivityUrl", &AdvertismentManager::connectivityUrl)
        .Method("MoneyForAds", &AdvertismentManager::MoneyForAds)
        .Method("RestartForAds", &AdvertismentManager::RestartForAds)
        .Method("LevelForAds", &AdvertismentManager::LevelForAds)
        .Method("ShowRewardedVideo", &AdvertismentManager::ShowRewardedVideo)
        .Method("ShowLeaderboard", &AdvertismentManager::ShowLeaderboard)
        .Method("ReportScore", &AdvertismentManager::ReportScore)
        .Method("ShowSkippableVideo", &AdvertismentManager::ShowSkippableVideo)
        .Method("ShowNonSkippableVideo", &AdvertismentManager::ShowNonSkippableVideo);
}

}  // namespace game
