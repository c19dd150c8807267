#pragma once
// The one controller of the game scene: the level table, putting the player
// into a level, the wave cycle of the combat levels (countdown, wave, pause
// with the gun-shop door open), money, score and kills, and the time
// functions other components use. Almost every game component finds it by
// type.
#include <string>
#include <vector>

#include "core/Levels.h"
#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioSource;
class Text;
}  // namespace platform

namespace game {

class TutorialManager;

class AdvertismentManager;
class GUIManager;
class LootMessages;
class NotificationManager;

class GameplayManager : public platform::Behaviour {
public:
    // Scene-set configuration.
    std::vector<Levels> levels;
    platform::Ref<platform::Text> moneyText;
    platform::Ref<platform::Text> timerForPlayer;  // countdown, zombie counter; score at the base
    platform::Ref<platform::Text> scoreForPlayer;  // wave number; kill count at the base
    float messageTime = 5;
    float openDoorAfterShopTime = 10;
    float openDoorTime = 20;
    float timerLevelSaleSeconds = 1800;

    // Wave state.
    int currentLevel = 0;
    int currentWave = 0;
    std::vector<int> wavesOnLevels;
    std::vector<int> zombiesCount{0, 0, 0};  // remaining quota per zombie kind − 1
    float moneyMultiplier = 1;
    float damageMultiplier = 1;
    float healthMultiplier = 1;
    int currentWaveKilledZombie = 0;
    int currentWaveMaxZombie = 0;
    int randomZombie = 0;
    float currCountdownValue = 0;
    bool isGame = false;
    bool needPause = false;
    bool needTimeToStart = false;
    bool needStartWave = false;
    bool isWave = false;

    // The current level's gun-shop door.
    platform::Ref<platform::GameObject> door;
    platform::Ref<platform::GameObject> doorBlock;
    platform::Quat doorOpenRotation;
    platform::Quat doorCloseRotation;
    bool needOpenDoor = false;
    bool needCloseDoor = false;
    float openTime = 0;

    platform::Ref<platform::GameObject> currentPosition;
    platform::Ref<platform::GameObject> player;
    std::vector<platform::Ref<platform::GameObject>> spawners;
    platform::Ref<platform::AudioSource> audioSource;

    // Money, score and kills.
    int playerMoney = 0;
    float tempMoney = 0;
    int killCount = 0;
    static inline int deathsThisRun = 0;  // the player's deaths since the program started (the run's summary)
    int playerScore = 0;

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void Update() override;

    // Level and wave cycle.
    void SwitchLevel(int levelIndex);
    void StartGame();
    void StopGame();
    void StartWave();
    void StopWave(bool isDead, bool isFinished);
    void NextWave();
    void SetWaveSettings();
    void OpenDoor();
    void CloseDoor();
    void ShowZombieCount();
    void ShowZombieCount(int count);
    void StartTutorialWave();
    void StopTutorialWave();
    int GetZombieCount() const;
    int GetSerialNumberOfCurrentLevel() const;
    int GetSerialNumberOfLevel(int levelIndex) const;
    int GetLevelIndexBySerialNumber(int serialNumber) const;

    // Level purchases: a level stays open for good once bought.
    void BuyLevel(int levelIndex);                            // for its price, when the player can pay
    void BuyLevelForSale(int levelIndex, int discountPrice);  // for the sale's price; ends the sale
    void BuyLevelForFree(int levelIndex);                     // the free offer's reward
    int GetLastClosedLevel() const;                           // first closed level in map order; 0 when none

    // The level sale: a notification for 19:00 of a later day; once opened, the
    // next time at the base a timed sale of the first closed level.
    void CheckSendLevelSaleNotification();
    platform::Routine CheckLevelSaleNotification();
    void LevelSaleTimer();
    void StartLevelSaleCheck();  // starts CheckLevelSaleNotification
    void OnEnable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void ShowMessage(const std::string& message, float time, bool needSound);

    // Money, score and kills.
    void AddMoneyTemp(int money);
    void AddMoney(int money);
    void RemoveMoney(int money);
    void AddKill();
    void AddScore(float score);
    static void ClearProgress();
    // The death sequence: stop the wave, open the death window, save the
    // death, and 2 s later ask for an interstitial.
    platform::Routine GameOver();
    void StartGameOver();  // what the player's health component calls (registered as "GameOver")

    // Time functions on the device clock (dates in the store's date form).
    static float GetOffsetTimer(const std::string& key, float seconds);  // seconds left of a stored timer
    static float GetOffsetTimer(const std::string& key);                 // seconds since a stored moment
    static platform::DateTime GetGoodTime(platform::DateTime moment);    // into 13:00 … 22:00 of its day

private:
    platform::Routine StartCountdown(float countdownValue, bool showTimer, bool isPause);
    void AnimateDoor(float dt);
    void RefreshMoneyText();
    bool CarTutorialCheck() const;
    bool PlankTutorialCheck();
    void LevelOfferCheck();
    void OpenLevel(int levelIndex);
    void SetSpawnersActive(bool active, bool tutorialOnly = false);
    void PlaceHud(platform::Text* text, bool shown) const;
    platform::GameObject* FindInCurrentLevel(const std::string& name) const;

    platform::Ref<GUIManager> guiManager_;
    platform::Ref<AdvertismentManager> adManager_;
    platform::Ref<NotificationManager> notificationManager_;
    platform::Ref<TutorialManager> tutorialManager_;
    platform::Ref<LootMessages> lootMessages_;
    platform::RoutineHandle countdown_;
    bool gameOverStarted_ = false;
};

}  // namespace game
