/*
 * Runs the wave cycle, the gun-shop door, level switches, level offers and the saved money, score
 * and kills. Awake loads the saved state, Start picks the level, and Update serves request flags:
 * needTimeToStart starts a countdown, whose end sets needStartWave, which starts a wave, and
 * needPause asks for a recount that ends the wave at zero zombies. SwitchLevel moves the player
 * and either rearms this cycle or stops it at the base, where the offer checks run. Sales combine
 * a timer in the game with dates kept in GameStore, so a restart does not lose them.
 */
#include "core/GameplayManager.h"

#include <cmath>

#include "core/BalanceSettings.h"
#include "core/EnemySpawner.h"
#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "core/WaveRules.h"
#include "localization/MultiLanguages.h"
#include "loot/LootMessages.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTimeCodec.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Timers.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "services/AdvertismentManager.h"
#include "services/NotificationManager.h"
#include "services/OrloSdk.h"
#include "ui/GUIManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

// These names must match the lookups in Awake and SwitchLevel. The ordinary spawn points of levels
// above 0 have no entry, as SwitchLevel builds their names from the level number.
EMBERLINE_REQUIRE(kNeedsPlayer, "*", Tag, "Player", "GameplayManager");
EMBERLINE_REQUIRE(kNeedsBaseSpawn, "*", Object, "Player_Spawn_Level_0", "GameplayManager");
EMBERLINE_REQUIRE(kNeedsTutorialSpawn0, "*", Object, "Player_Spawn_Level_0_Tutorial_1", "GameplayManager");
EMBERLINE_REQUIRE(kNeedsTutorialSpawn1, "*", Object, "Player_Spawn_Level_0_Tutorial_2", "GameplayManager");
EMBERLINE_REQUIRE(kNeedsTutorialSpawn2, "*", Object, "Player_Spawn_Level_1_Tutorial", "GameplayManager");

namespace {
// The swing is a turn about the up axis in the door's local space, measured from the closed
// rotation, which is the identity.
constexpr float kDoorSwingDegrees = -70.0f;
constexpr float kDoorAnimationSeconds = 2.0f;

int Sum(const std::vector<int>& v) {
    int s = 0;
    for (int x : v) s += x;
    return s;
}
}  // namespace

// --- creation and first start ---------------------------------------------------

void GameplayManager::Awake() {
    // The lookups come first because the code below and the later methods work through these
    // references. An absent manager leaves its reference empty, and the later uses test for that.
    audioSource = GetComponent<AudioSource>();
    guiManager_ = FindObjectOfType<GUIManager>();
    adManager_ = FindObjectOfType<AdvertismentManager>();
    notificationManager_ = FindObjectOfType<NotificationManager>();
    tutorialManager_ = FindObjectOfType<TutorialManager>();
    lootMessages_ = FindObjectOfType<LootMessages>();
    spawners.clear();
    for (GameObject* s : GameObject::FindGameObjectsWithTag("EnemySpawner")) spawners.emplace_back(s);
    player = GameObject::FindWithTag("Player");

    PlaceHud(timerForPlayer.Get(), false);
    PlaceHud(scoreForPlayer.Get(), false);

    // The mark of a death must be handled before the reads below: ClearProgress writes 200 money
    // and level 0 to the store, and those reads then load them. The wave number, kills and score
    // survive a death.
    if (GameStore::GetBool(keys::PlayerDead)) ClearProgress();

    for (size_t i = 0; i < levels.size(); ++i) {
        Levels& l = levels[i];
        const int index = static_cast<int>(i);
        // The three columns are money, damage and health. They are read from the balance table at
        // every start and replace whatever values the level held.
        l.levelMoneyMultiplier = BalanceSettings::GetLevelSettings(index, 0);
        l.levelDamageMultiplier = BalanceSettings::GetLevelSettings(index, 1);
        l.levelHealthMultiplier = BalanceSettings::GetLevelSettings(index, 2);
        const std::string key = keys::OpenLevel + std::to_string(i);
        // On the first run the level's own isOpen becomes the saved value; afterwards the saved
        // flag wins. Changing the default later therefore has no effect for a player whose store
        // already has the key.
        if (GameStore::Has(key))
            l.isOpen = GameStore::GetBool(key);
        else
            GameStore::SetBool(key, l.isOpen);
    }

    currentWave = GameStore::GetInt(keys::CurrentWave);
    currentLevel = GameStore::GetInt(keys::CurrentLevel);
    killCount = GameStore::GetInt(keys::KillCount);
    playerScore = GameStore::GetInt(keys::PlayerScore);
    playerMoney = GameStore::GetInt(keys::PlayerMoney);

    if (GameStore::Has(keys::WavesOnLevels)) {
        std::vector<int32_t> saved = GameStore::GetIntArray(keys::WavesOnLevels);
        wavesOnLevels.assign(saved.begin(), saved.end());
    } else {
        // One counter per level, raised by NextWave. A saved table that is too short is filled up
        // with zeros below, so three saved counters for five levels become five; a longer one is
        // kept whole.
        wavesOnLevels.assign(levels.size(), 0);
    }
    // Tables from an older level list must still cover every level of this one.
    if (wavesOnLevels.size() < levels.size()) wavesOnLevels.resize(levels.size(), 0);

    // Needs currentWave, which was loaded above, and gives the counts and multipliers real values
    // before the first StartWave.
    SetWaveSettings();
}

void GameplayManager::Start() {
    if (GameStore::GetBool(keys::NeedTutorial) && tutorialManager_) {
        tutorialManager_->StartTutorial();
    } else {
        // At the base the SwitchLevel call below clears isGame again through StopGame. The start
        // request then stays pending until the player goes to another level.
        isGame = true;
        needPause = false;
        needTimeToStart = true;
    }
    const bool tutorial = tutorialManager_ && tutorialManager_->IsTutorial();
    // Replaces the saved level that Awake loaded: the game opens at the base, level 0, and only a
    // tutorial at stage 1 or lower opens in level 1.
    currentLevel = tutorial && tutorialManager_->TutorialStage() <= 1 ? 1 : 0;
    SwitchLevel(currentLevel);
}

// --- per-frame cycle ---------------------------------------------------------------

void GameplayManager::Update() {
    if (isGame) {
        if (needTimeToStart) {
            // Opens the door, saves the totals and turns the spawners off. The second argument is
            // false because no wave was finished, so no score is reported.
            StopWave(false, false);
            // Two countdowns at once would both lower currCountdownValue and both write the timer
            // text, so the earlier one must end first.
            StopCoroutine(countdown_);
            countdown_ = StartCoroutine(StartCountdown(openDoorAfterShopTime, true, true));
            if (LootMessages* lines = lootMessages_.Get())
                lines->ShowTextMessage(MultiLanguages::START_MESSAGE(), messageTime);
            needTimeToStart = false;
        }
        // Set by StartCountdown when it reaches zero, so the wave itself starts here in the frame
        // loop and not inside the coroutine.
        if (needStartWave) {
            StartWave();
            ShowMessage(MultiLanguages::SPAWN_MESSAGE(), messageTime, true);
            ShowZombieCount();
            needStartWave = false;
        }
        // needPause asks for a recount, not for a pause. The flag is essential: the counts stay at
        // zero after a wave, and without it each frame of the following countdown would end the
        // wave again and raise currentWave.
        if (needPause && GetZombieCount() == 0) {
            StopWave(false, true);
            NextWave();
            // The car tutorial takes the place of the next countdown. Nothing here rearms the
            // cycle afterwards; that takes a new request such as StartGame.
            if (CarTutorialCheck() && tutorialManager_) {
                tutorialManager_->StartCarTutorial();
            } else {
                StopCoroutine(countdown_);
                countdown_ = StartCoroutine(StartCountdown(openDoorTime, true, true));
                ShowMessage(MultiLanguages::SHOP_MESSAGE(), messageTime, true);
            }
        }
    }
    // Stands outside the isGame test, so the zombie count on screen also follows recounts made
    // while the normal cycle is off. Clearing the flag must come after the test for the wave's end
    // above.
    if (needPause) {
        ShowZombieCount();
        needPause = false;
    }
    RefreshMoneyText();
    AnimateDoor(Time::deltaTime());
}

// The sound does not depend on the message window: it plays even when there is no LootMessages to
// show the text.
void GameplayManager::ShowMessage(const std::string& message, float time, bool needSound) {
    if (needSound && audioSource) audioSource->Play();
    if (LootMessages* lines = lootMessages_.Get()) lines->ShowTextMessage(message, time);
}

// --- countdown ---------------------------------------------------------------------

Routine GameplayManager::StartCountdown(float countdownValue, bool showTimer, bool isPause) {
    Color c{1, 1, 1, 1};
    currCountdownValue = countdownValue;
    if (showTimer) PlaceHud(timerForPlayer.Get(), true);
    // The first pass shows the starting value without lowering it, so a countdown from 30 shows 30
    // at once and reaches 0 after 30 waits of one second.
    for (bool first = true;; first = false) {
        if (!first) {
            currCountdownValue -= 1;
            // StopGame sets the shared value to 0 from outside. The next tick lowers it to -1 and
            // the loop ends here, and the test for exactly 0 below then keeps the wave from
            // starting.
            if (currCountdownValue < 0 || !showTimer) break;
            // The last third fades from white towards red. From 30 the fade begins at 10 and takes
            // 11 steps: red loses 1/60 a step and ends near 0.82, while green and blue lose 1/15
            // and end near 0.27.
            if (currCountdownValue <= countdownValue / 3) {
                c.r -= 1.0f / (2.0f * countdownValue);
                c.g -= 2.0f / countdownValue;
                c.b -= 2.0f / countdownValue;
            }
        }
        if (Text* t = timerForPlayer.Get()) {
            t->color = c;
            t->text = std::to_string(static_cast<int>(currCountdownValue));
        }
        if (currCountdownValue <= 0) break;
        co_await WaitForSeconds{1.0f};
    }
    // Only a countdown that lands on exactly 0 counts as finished, so the starting value must be a
    // whole number: 2.5 would go through 0.5 to -0.5 and never request a wave.
    if (currCountdownValue == 0) {
        PlaceHud(timerForPlayer.Get(), false);
        needStartWave = isPause;
    }
}

// --- waves -------------------------------------------------------------------------

void GameplayManager::SetWaveSettings() {
    const int row = WaveRules::RowForWave(currentWave);
    // Overwrites what is left of the earlier counts, so a call in the middle of a wave would bring
    // its zombies back to the full number.
    zombiesCount.assign(3, 0);
    for (int k = 0; k < 3; ++k) zombiesCount[static_cast<size_t>(k)] = BalanceSettings::GetZombiesSettings(row, k);
    moneyMultiplier = BalanceSettings::GetMultiplierSettings(row, 0);
    damageMultiplier = BalanceSettings::GetMultiplierSettings(row, 1);
    healthMultiplier = BalanceSettings::GetMultiplierSettings(row, 2);
    // The extras are added to values just read from the tables, so repeated calls for one wave do
    // not pile them up. The third kind gets none: 5 extra zombies raise the total by 10.
    if (currentWave > 20) {
        const WaveExtras extras = WaveRules::ExtrasForWave(currentWave);
        zombiesCount[0] += extras.extraZombies;
        zombiesCount[1] += extras.extraZombies;
        damageMultiplier += extras.extraMultiplier;
        healthMultiplier += extras.extraMultiplier;
    }
}

// Loads the wave's settings, then switches the spawners on and records the size of the wave. The
// door begins to close at the same moment, and its block returns only when the swing is over.
void GameplayManager::StartWave() {
    isWave = true;
    if (Text* t = scoreForPlayer.Get()) t->text = MultiLanguages::CURRENT_WAVE() + ": " + std::to_string(currentWave);
    PlaceHud(scoreForPlayer.Get(), true);
    CloseDoor();
    // Must come before the total is taken below: until then zombiesCount still holds the remains
    // of the wave before, which are zeros after a finished one.
    SetWaveSettings();
    SetSpawnersActive(true);
    currentWaveKilledZombie = 0;
    currentWaveMaxZombie = GetZombieCount();
    randomZombie = Random::Range(1, currentWaveMaxZombie);
    // A row without zombies would never be counted down: recount at once so
    // such a wave ends on the next frame.
    if (currentWaveMaxZombie == 0) needPause = true;
}

// A death skips the first block: the door is not opened, the totals are not saved by this call and
// no score is reported. The wave state is reset and the spawners are turned off in both cases.
void GameplayManager::StopWave(bool isDead, bool isFinished) {
    if (!isDead) {
        PlaceHud(scoreForPlayer.Get(), false);
        OpenDoor();
        GameStore::SetInt(keys::PlayerMoney, playerMoney);
        GameStore::SetInt(keys::KillCount, killCount);
        GameStore::SetInt(keys::PlayerScore, playerScore);
        if (isFinished) {
            // The scene's own copy of the run-long manager may have been the one
            // found at creation, and it removes itself: then the kept one serves.
            if (!adManager_) adManager_ = FindObjectOfType<AdvertismentManager>();
            if (AdvertismentManager* ads = adManager_.Get()) ads->ReportScore(playerScore);
        }
    }
    // zombiesCount is not reset with the other wave values; StartWave loads it anew.
    isWave = false;
    currentWaveKilledZombie = 0;
    currentWaveMaxZombie = 0;
    randomZombie = 0;
    SetSpawnersActive(false);
}

// currentWave counts across levels and chooses the difficulty row, while wavesOnLevels counts
// waves per level. A level index outside the table skips only its own counter. Both are saved
// together so that they stay in step.
void GameplayManager::NextWave() {
    currentWave += 1;
    if (currentLevel >= 0 && static_cast<size_t>(currentLevel) < wavesOnLevels.size())
        wavesOnLevels[static_cast<size_t>(currentLevel)] += 1;
    GameStore::SetInt(keys::CurrentWave, currentWave);
    GameStore::SetIntArray(keys::WavesOnLevels, std::vector<int32_t>(wavesOnLevels.begin(), wavesOnLevels.end()));
}

// Only raises requests: the next Update opens the door and starts the countdown. Clearing
// needPause drops an old recount that could otherwise end a wave.
void GameplayManager::StartGame() {
    isGame = true;
    needPause = false;
    needTimeToStart = true;
}

// Does not stop the countdown coroutine directly; the zero makes it run out at its next tick
// without asking for a wave. Spawners and wave counters are left as they are.
void GameplayManager::StopGame() {
    isGame = false;
    currCountdownValue = 0;
    PlaceHud(timerForPlayer.Get(), false);
    PlaceHud(scoreForPlayer.Get(), false);
}

// With tutorialOnly set, active is ignored and a spawner gets its own isTutorial value, so the
// same call that starts the tutorial spawners stops the others. Removed or switched-off spawners
// are passed over and keep their state.
void GameplayManager::SetSpawnersActive(bool active, bool tutorialOnly) {
    for (const auto& ref : spawners) {
        GameObject* s = ref.Get();
        if (!s || !s->activeSelf()) continue;
        EnemySpawner* spawner = s->GetComponent<EnemySpawner>();
        if (!spawner) continue;
        spawner->onActive = tutorialOnly ? spawner->isTutorial : active;
    }
}

// Bypasses the countdown cycle: isWave, the wave's settings and the door stay untouched.
void GameplayManager::StartTutorialWave() {
    currentWaveKilledZombie = 0;
    SetSpawnersActive(true, true);
}

// Saves the same three totals as StopWave, but leaves the door and the HUD alone, reports no score
// and does not advance the wave.
void GameplayManager::StopTutorialWave() {
    GameStore::SetInt(keys::PlayerMoney, playerMoney);
    GameStore::SetInt(keys::KillCount, killCount);
    GameStore::SetInt(keys::PlayerScore, playerScore);
    SetSpawnersActive(false);
}

// An empty table also sums to zero, which Update takes as the end of the wave when a recount is
// requested.
int GameplayManager::GetZombieCount() const { return Sum(zombiesCount); }

void GameplayManager::ShowZombieCount() { ShowZombieCount(GetZombieCount()); }

void GameplayManager::ShowZombieCount(int count) {
    if (Text* t = timerForPlayer.Get()) {
        // The countdown writes to this same text and leaves it reddened, so the color has to be
        // set back.
        t->color = Color::White();
        t->text = MultiLanguages::ZOMBIES() + ": " + std::to_string(count);
    }
    PlaceHud(timerForPlayer.Get(), true);
}

int GameplayManager::GetSerialNumberOfCurrentLevel() const { return GetSerialNumberOfLevel(currentLevel); }

// An index out of range gives 0, which is also a serial number that GetLastClosedLevel searches
// for, so 0 alone does not prove that the level exists.
int GameplayManager::GetSerialNumberOfLevel(int levelIndex) const {
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels.size()) return 0;
    return levels[static_cast<size_t>(levelIndex)].serialNumber;
}

// The first match in list order wins if a serial number occurs twice. With no match the result is
// -1, which must not be used as an index; GetLastClosedLevel filters it out.
int GameplayManager::GetLevelIndexBySerialNumber(int serialNumber) const {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].serialNumber == serialNumber) return static_cast<int>(i);
    return -1;
}

// --- the gun-shop door ---------------------------------------------------------------

// The door objects are looked up at every open and close; the block may be
// switched off at that moment, so the search includes inactive objects.
GameObject* GameplayManager::FindInCurrentLevel(const std::string& name) const {
    // The level's own tree comes first, so an object of the same name elsewhere is not preferred.
    // A level without a root, or a root without such a child, falls through to the search of the
    // whole scene.
    if (currentLevel >= 0 && static_cast<size_t>(currentLevel) < levels.size())
        if (GameObject* root = levels[static_cast<size_t>(currentLevel)].level.Get())
            if (GameObject* found = root->FindChild(name)) return found;
    return FindAnyByName(name);
}

void GameplayManager::OpenDoor() {
    // The base has no gun-shop door, so level 0 returns before the lookup and causes no warning.
    if (currentLevel <= 0) return;
    door = FindInCurrentLevel("Door_GunShop_" + std::to_string(currentLevel));
    doorBlock = FindInCurrentLevel("Door_GunShop_Block_" + std::to_string(currentLevel));
    if (!door || !doorBlock) {
        Log::WarningOnce("door" + std::to_string(currentLevel),
                         "level " + std::to_string(currentLevel) + " has no gun-shop door or door block");
        return;
    }
    // The way is free at once, while the door is still swinging. On closing it is the other way
    // round: the block comes back after the swing.
    doorBlock->SetActive(false);
    doorOpenRotation = Quat::AngleAxis(kDoorSwingDegrees, Vec3::Up());
    doorCloseRotation = Quat::Identity();
    // The two flags exclude each other and the time starts again, so reversing a half-finished
    // swing gives a full two seconds from the angle the door has at that moment.
    needOpenDoor = true;
    needCloseDoor = false;
    openTime = 0;
}

// Unlike OpenDoor, goes on without a door block; AnimateDoor tests for it before switching it on.
void GameplayManager::CloseDoor() {
    door = FindInCurrentLevel("Door_GunShop_" + std::to_string(currentLevel));
    doorBlock = FindInCurrentLevel("Door_GunShop_Block_" + std::to_string(currentLevel));
    if (!door) {
        Log::WarningOnce("door" + std::to_string(currentLevel),
                         "level " + std::to_string(currentLevel) + " has no gun-shop door");
        return;
    }
    needOpenDoor = false;
    needCloseDoor = true;
    openTime = 0;
}

// Each frame covers a share 2 * dt of the angle that is left, so the door slows down as it nears
// its goal. At 60 frames a second that share is 1/30, and after 120 frames about 1.2 of the 70
// degrees remain; the swing simply ends there.
void GameplayManager::AnimateDoor(float dt) {
    Transform* t = door ? door->transform() : nullptr;
    if (needOpenDoor) {
        // The time runs on even if the door object has gone, so that the flag still gets cleared.
        openTime += dt;
        if (t) t->SetLocalRotation(Quat::Slerp(t->localRotation(), doorOpenRotation, 2 * dt));
        if (openTime >= kDoorAnimationSeconds) needOpenDoor = false;
    }
    if (needCloseDoor) {
        openTime += dt;
        if (t) t->SetLocalRotation(Quat::Slerp(t->localRotation(), doorCloseRotation, 2 * dt));
        if (openTime >= kDoorAnimationSeconds) {
            needCloseDoor = false;
            if (doorBlock) doorBlock->SetActive(true);
        }
    }
}

// --- switching levels ------------------------------------------------------------------

void GameplayManager::SwitchLevel(int levelIndex) {
    // Leaves the root of the chosen level on and the others off. An index that matches no level
    // turns them all off.
    for (size_t i = 0; i < levels.size(); ++i)
        if (GameObject* root = levels[i].level.Get()) root->SetActive(static_cast<int>(i) == levelIndex);
    currentLevel = levelIndex;
    std::string spawnName = "Player_Spawn_Level_" + std::to_string(levelIndex);

    const bool tutorial = tutorialManager_ && tutorialManager_->IsTutorial();
    const bool carTutorial = tutorialManager_ && tutorialManager_->IsCarTutorial();
    // During either tutorial only the spawn point, the HUD and the tutorial stage can change here.
    // The branches that rearm the wave cycle, count arrivals or make offers are not reached.
    if (tutorial) {
        // Held in a local so that the comparisons below use the stage at arrival, even after
        // NextTutorialStage has moved it on.
        const int stage = tutorialManager_->TutorialStage();
        if (levelIndex == 1) {
            if (stage == 1) spawnName = "Player_Spawn_Level_1_Tutorial";
            if (stage == 17) tutorialManager_->NextTutorialStage();
        } else if (levelIndex == 0) {
            if (stage == 7) {
                spawnName = "Player_Spawn_Level_0_Tutorial_1";
                PlaceHud(timerForPlayer.Get(), false);
                PlaceHud(scoreForPlayer.Get(), false);
                tutorialManager_->NextTutorialStage();
            } else if (stage == 8) {
                // Arriving again at stage 8 leads to the same spawn point as stage 7, but neither
                // advances the stage nor hides the HUD.
                spawnName = "Player_Spawn_Level_0_Tutorial_1";
            } else if (stage == 12) {
                spawnName = "Player_Spawn_Level_0_Tutorial_2";
            }
        }
    } else if (carTutorial) {
        if (levelIndex == 0 && tutorialManager_->CarTutorialStage() == 2) {
            spawnName = "Player_Spawn_Level_0_Tutorial_1";
            tutorialManager_->NextCarTutorialStage();
        }
    } else if (levelIndex > 0) {
        // Hides the score and kill totals shown at the base, then makes the same request as
        // StartGame, so the next Update begins the countdown for this level.
        PlaceHud(timerForPlayer.Get(), false);
        PlaceHud(scoreForPlayer.Get(), false);
        isGame = true;
        needPause = false;
        needTimeToStart = true;
        if (GUIManager* gui = guiManager_.Get()) gui->SetLevelOfferButtonState(false);
    } else {
        // Arrival at the base.
        StopGame();
        // At the base the two wave texts are reused for the total score and kills. This must
        // follow StopGame, which hides them both.
        if (Text* t = timerForPlayer.Get()) {
            t->color = Color::White();
            t->text = MultiLanguages::SCORE() + ": " + std::to_string(playerScore);
        }
        if (Text* t = scoreForPlayer.Get()) t->text = MultiLanguages::ZOMBIE_COUNT() + ": " + std::to_string(killCount);
        PlaceHud(timerForPlayer.Get(), true);
        PlaceHud(scoreForPlayer.Get(), true);
        // Raised before PlankTutorialCheck reads it, so the fourth arrival already counts as the
        // fourth. Opening the game at the base counts as an arrival too.
        GameStore::SetInt(keys::GunShopEnter, GameStore::GetInt(keys::GunShopEnter) + 1);
        // An opened sale notification starts its sale on the next arrival at the
        // base too, not only at the next change of focus there.
        if (GameStore::GetBool(keys::NeedShowLevelSale)) StartLevelSaleCheck();
        // While the offer from a sale notification is pending, neither the plank tutorial nor the
        // free level is brought up. Otherwise the tutorial goes first, and the free offer is
        // considered only when it does not start.
        if (!GameStore::GetBool(keys::NeedShowNotificationOffer)) {
            if (PlankTutorialCheck() && tutorialManager_)
                tutorialManager_->StartPlankTutorial();
            else
                LevelOfferCheck();
        }
        CheckSendLevelSaleNotification();
        if (GUIManager* gui = guiManager_.Get()) gui->SetLevelOfferButtonState(true);
    }

    currentPosition = GameObject::Find(spawnName);
    // Without a spawn point the player stays at the old position, yet the level switch stands and
    // is saved below.
    if (!currentPosition) Log::WarningOnce("spawn:" + spawnName, "the scene has no spawn point " + spawnName);
    if (GameObject* p = player.Get(); p && currentPosition) {
        p->transform()->SetPositionAndRotation(currentPosition->transform()->position(),
                                               currentPosition->transform()->rotation());
    }
    GameStore::SetInt(keys::CurrentLevel, currentLevel);
}

bool GameplayManager::CarTutorialCheck() const {
    return currentLevel == 1 && GameStore::GetBool(keys::NeedCarTutorial) &&
           GameStore::GetBool(keys::CarDetailsIsCollected + std::string("1")) &&
           !GameStore::GetBool(keys::CarDetailsIsShown + std::string("1"));
}

// More than a test: once the plank shop is open or one of planks 1 to 4 is bought, it clears
// NeedPlankTutorial in the store, so later calls answer false without looking at the planks.
bool GameplayManager::PlankTutorialCheck() {
    if (GameStore::GetBool(keys::NeedPlankTutorial)) {
        bool anyPlank = GameStore::GetBool(keys::PlankShopIsOpen);
        for (int i = 1; i <= 4; ++i) anyPlank = anyPlank || GameStore::GetBool(keys::PlankIsBuying + std::to_string(i));
        if (anyPlank) GameStore::SetBool(keys::NeedPlankTutorial, false);
    }
    // Money must exceed 1000, so exactly 1000 is not enough. The flag is read again here because
    // the block above may just have cleared it.
    return playerMoney > 1000 && GameStore::GetInt(keys::GunShopEnter) >= 4 &&
           GameStore::GetBool(keys::NeedPlankTutorial);
}

// --- level purchases and offers ----------------------------------------------------------

void GameplayManager::OpenLevel(int levelIndex) {
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels.size()) return;
    levels[static_cast<size_t>(levelIndex)].isOpen = true;
    GameStore::SetBool(keys::OpenLevel + std::to_string(levelIndex), true);
}

// The checks come before the first change, so a refused purchase alters nothing. Having exactly
// the cost is enough and leaves 0.
void GameplayManager::BuyLevel(int levelIndex) {
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels.size()) return;
    const int cost = levels[static_cast<size_t>(levelIndex)].levelCost;
    if (playerMoney < cost) return;
    levels[static_cast<size_t>(levelIndex)].isOpen = true;
    RemoveMoney(cost);
    OpenLevel(levelIndex);
}

void GameplayManager::BuyLevelForSale(int levelIndex, int discountPrice) {
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels.size()) return;
    // A price below zero would pay the player for the level.
    if (discountPrice < 0 || playerMoney < discountPrice) return;
    levels[static_cast<size_t>(levelIndex)].isOpen = true;
    RemoveMoney(discountPrice);
    // A timer left running would later call LevelSaleTimer and close the level-offer window,
    // although the sale has already ended with this purchase.
    Timers::Instance().Clear(this, "LevelSaleTimer");
    // The sale is over: the HUD's sale button goes too.
    if (GUIManager* gui = guiManager_.Get()) gui->RemoveLevelOfferButtonListeners();
    // Clears the pending offer, so the next arrival at the base can again consider the plank
    // tutorial, the free level and a new sale notification.
    GameStore::SetBool(keys::NeedShowNotificationOffer, false);
    OpenLevel(levelIndex);
}

// Takes no money and leaves a running sale timer alone.
void GameplayManager::BuyLevelForFree(int levelIndex) { OpenLevel(levelIndex); }

// Gives the first closed level in map order, not the last: with serial numbers 0 and 1 open and 2
// and 3 closed, the result is the index of serial 2. If no closed level is found the result is 0,
// which the sale code takes as nothing to sell.
int GameplayManager::GetLastClosedLevel() const {
    for (int serial = 0; serial < static_cast<int>(levels.size()); ++serial) {
        const int index = GetLevelIndexBySerialNumber(serial);
        if (index >= 0 && !levels[static_cast<size_t>(index)].isOpen) return index;
    }
    return 0;
}

// At arrival at the base: a player who keeps dying early gets the second
// level of the map for free, once, until any level past the first is open.
void GameplayManager::LevelOfferCheck() {
    if (GameStore::GetBool(keys::NeedLevelAdvertisementOffer)) {
        // Starts at index 2, so the state of the base and of level 1 does not end the offer.
        for (size_t i = 2; i < levels.size(); ++i)
            if (levels[i].isOpen) {
                GameStore::SetBool(keys::NeedLevelAdvertisementOffer, false);
                break;
            }
    }
    const int lastDeath = GameStore::GetInt(keys::PlayerDeadLastWave);
    // The wave from which the offer is made. A last death in wave 4 or 5 lowers it to that wave;
    // otherwise it is 6. A death in wave 4 thus brings the offer at wave 4, while one in wave 3 or
    // 9 requires wave 6.
    const int threshold = lastDeath == 4 || lastDeath == 5 ? lastDeath : 6;
    // The 100 is the discount in percent, which brings the price down to 0.
    if (currentWave >= threshold && GameStore::GetBool(keys::NeedLevelAdvertisementOffer))
        if (GUIManager* gui = guiManager_.Get()) gui->OpenLevelOfferWindow(true, GetLevelIndexBySerialNumber(2), 100);
}

// --- the level sale ---------------------------------------------------------------------

void GameplayManager::CheckSendLevelSaleNotification() {
    // Above zero means that the planned moment has passed, so another notification may be planned.
    // This class only ever clears the flag and does not set it.
    if (GetOffsetTimer(keys::LevelSaleNotificationLastDate) > 0)
        GameStore::SetBool(keys::LevelSaleNotificationIsSended, false);
    if (GameStore::GetBool(keys::NeedShowNotificationOffer) || GameStore::GetBool(keys::LevelSaleNotificationIsSended))
        return;
    static constexpr int kDiscounts[] = {30, 40, 50};
    // The upper bound is exclusive: the index has to be 0, 1 or 2, for 30, 40 or 50 percent.
    const int discount = kDiscounts[Random::Range(0, 3)];
    const int level = GetLastClosedLevel();
    // Levels 0 and 1 are not put on sale, and 0 also stands for no closed level found.
    if (level < 2) return;
    const int days = GameStore::GetBool(keys::FirstLevelSaleNotificationIsSended) ? 2 : 1;
    const DateTime now = Clock::Now();
    // Midnight of today plus whole days plus 19 hours. On a Monday at 21:30 the first notification
    // is set for Tuesday 19:00, and later ones for Wednesday 19:00.
    const DateTime moment{now.Date().ticks + days * DateTime::TicksPerDay + 19 * 3600 * DateTime::TicksPerSecond,
                          DateKind::Local};
    if (NotificationManager* notices = notificationManager_.Get())
        notices->SendLevelSaleNotification(moment, level, discount);
    // Stores the planned moment and not the present one, so the check at the top can tell when it
    // has passed.
    GameStore::SetDate(keys::LevelSaleNotificationLastDate, moment);
}

void GameplayManager::OnEnable() {
    if (!(tutorialManager_ && tutorialManager_->IsTutorial()) && currentLevel == 0) StartLevelSaleCheck();
}

// Runs on losing focus as well as on gaining it, since the argument is not looked at. On return
// this lets a sale that ran out in the meantime be closed.
void GameplayManager::OnApplicationFocus(bool /*hasFocus*/) {
    if (!(tutorialManager_ && tutorialManager_->IsTutorial()) && currentLevel == 0) StartLevelSaleCheck();
}

// Gives callers a plain method to start the coroutine; the registry lists it under the coroutine's
// name.
void GameplayManager::StartLevelSaleCheck() { StartCoroutine(CheckLevelSaleNotification()); }

Routine GameplayManager::CheckLevelSaleNotification() {
    // The flag is read after the wait, so a sale requested during that second is still picked up.
    co_await WaitForSeconds{1.0f};
    if (GameStore::GetBool(keys::NeedShowLevelSale)) {
        // The sale's time starts here, not when the notification was sent. Clearing the flag makes
        // later checks continue this sale instead of starting its time afresh.
        GameStore::SetDate(keys::LevelSaleOfferTimer, Clock::Now());
        GameStore::SetBool(keys::NeedShowLevelSale, false);
    }
    // Time left by the device clock: with a length of 3600 seconds and a start 600 seconds ago,
    // 3000 remain. The timer below gets only this rest, so a restart does not lengthen the sale.
    const float remaining = GetOffsetTimer(keys::LevelSaleOfferTimer, timerLevelSaleSeconds);
    if (remaining > 0) {
        const int discount = GameStore::GetInt(keys::DiscountLevelSale);
        const int level = GetLastClosedLevel();
        if (level > 1) {
            Ref<GameplayManager> self(this);
            // The callback goes through the reference and tests it, so it does nothing if the
            // manager is gone when the timer fires.
            Timers::Instance().Start(this, "LevelSaleTimer", remaining, [self] {
                if (GameplayManager* gm = self.Get()) gm->LevelSaleTimer();
            });
            if (GUIManager* gui = guiManager_.Get()) {
                // Every check made during a sale opens the window again, including the one on a
                // change of focus.
                gui->OpenLevelOfferWindow(false, level, discount);
                gui->SetLevelOfferButton(level, discount);
            }
        }
    } else {
        // The sale's time ran out while the game was away: a timer still counting
        // in game time would keep the offer on screen, so the sale ends here too.
        if (Timers::Instance().IsActive(this, "LevelSaleTimer")) {
            Timers::Instance().Clear(this, "LevelSaleTimer");
            LevelSaleTimer();
        }
        // Also reached when no sale has run; clearing the flag keeps an expired offer from
        // blocking the other offers at the base.
        GameStore::SetBool(keys::NeedShowNotificationOffer, false);
    }
}

// Ends a sale that was not used, called by the timer or by the check above when the time is up.
// The pending flag is cleared even if there is no GUIManager.
void GameplayManager::LevelSaleTimer() {
    if (GUIManager* gui = guiManager_.Get()) {
        gui->DisablePanel(gui->levelShopWindow, true);
        gui->RemoveLevelOfferButtonListeners();
    }
    GameStore::SetBool(keys::NeedShowNotificationOffer, false);
}

// --- money, score, kills ------------------------------------------------------------------

void GameplayManager::AddMoneyTemp(int money) { playerMoney += money; }

// Saves the whole total, so amounts added before with AddMoneyTemp, which does not save, are
// stored with it.
void GameplayManager::AddMoney(int money) {
    playerMoney += money;
    GameStore::SetInt(keys::PlayerMoney, playerMoney);
}

// Has no lower limit of its own: callers must first make sure that the player can pay, as BuyLevel
// and BuyLevelForSale do.
void GameplayManager::RemoveMoney(int money) {
    playerMoney -= money;
    GameStore::SetInt(keys::PlayerMoney, playerMoney);
}

// Counts in memory only; StopWave or StopTutorialWave saves killCount later. The number of zombies
// left is not lowered here.
void GameplayManager::AddKill() {
    killCount += 1;
    currentWaveKilledZombie += 1;
}

// The fraction is dropped at each call, not at the end: 2.9 adds 2, and two calls with 0.5 add
// nothing.
void GameplayManager::AddScore(float score) { playerScore += static_cast<int>(score); }

// Writes to the store only. The fields of a running manager keep their values until the next Awake
// loads these.
void GameplayManager::ClearProgress() {
    GameStore::SetInt(keys::PlayerMoney, 200);
    GameStore::SetInt(keys::CurrentLevel, 0);
    GameStore::SetBool(keys::PlayerDead, false);
}

Routine GameplayManager::GameOver() {
    ++deathsThisRun;
    StopWave(true, false);
    if (GUIManager* gui = guiManager_.Get()) gui->OpenDeadWindow(MultiLanguages::GAME_OVER_MESSAGE());
    // Saved before the wait, so leaving the game during those two seconds does not undo the death:
    // the next Awake still finds the mark. The wave saved with it sets the threshold in
    // LevelOfferCheck.
    GameStore::SetBool(keys::PlayerDead, true);
    GameStore::SetInt(keys::PlayerDeadLastWave, currentWave);
    co_await WaitForSeconds{2.0f};
    Orlo::Sdk::showInter([](Orlo::AdState s) {
        // The banner is shown once the full-screen ad has closed or failed; other states are
        // ignored.
        if (s == Orlo::AdState::CLOSE || s == Orlo::AdState::ERROR) Orlo::Sdk::showBanner();
    });
}

// The sequence runs once per scene, however often the call comes.
void GameplayManager::StartGameOver() {
    if (gameOverStarted_) return;
    // Set before the coroutine starts, so a second call during the two-second wait is already
    // turned away.
    gameOverStarted_ = true;
    StartCoroutine(GameOver());
}

// Called every frame, but builds a new text only when the amount differs from the one last
// written. While the text is missing tempMoney stays old, so the amount is written once the text
// is there.
void GameplayManager::RefreshMoneyText() {
    Text* t = moneyText.Get();
    if (!t || tempMoney == static_cast<float>(playerMoney)) return;
    t->text = std::to_string(playerMoney);
    tempMoney = static_cast<float>(playerMoney);
}

// Accepts null, so callers can pass the result of Get() straight in.
void GameplayManager::PlaceHud(Text* text, bool shown) const {
    if (text) text->gameObject()->SetActive(shown);
}

// --- time functions -------------------------------------------------------------------------

float GameplayManager::GetOffsetTimer(const std::string& key, float seconds) {
    // Counts down, whereas the overload without a length counts up: for a moment stored 100
    // seconds ago, a length of 300 gives 200 here and the other gives 100. Zero or less means that
    // the time is up.
    const DateTime stored = GameStore::GetDate(key);
    return static_cast<float>(seconds - GameStore::SecondsSince(stored));
}

float GameplayManager::GetOffsetTimer(const std::string& key) {
    return static_cast<float>(GameStore::SecondsSince(GameStore::GetDate(key)));
}

// Keeps a moment between 13:00 and 22:00, both ends included, and moves others to 13:00 of the
// same day. So 08:00 moves later, but 23:30 moves back to 13:00 and not to the next day.
DateTime GameplayManager::GetGoodTime(DateTime moment) {
    const int secondOfDay = moment.Hour() * 3600 + moment.Minute() * 60 + moment.Second();
    // Whole seconds cannot tell 22:00:00 from half a second later. This makes the upper end exact:
    // the first is kept, the second is moved.
    const bool subSecond = (moment.ticks % DateTime::TicksPerSecond) != 0;
    constexpr int from = 13 * 3600, to = 22 * 3600;
    if (secondOfDay >= from && (secondOfDay < to || (secondOfDay == to && !subSecond))) return moment;
    return DateTime{moment.Date().ticks + int64_t(from) * DateTime::TicksPerSecond, moment.kind};
}

// --- registry ------------------------------------------------------------------------------

EMBERLINE_REGISTER(GameplayManager, platform::Behaviour) {
    // The texts are the names under which members are registered. Overloaded methods need the cast
    // to select one signature. GameOver and CheckLevelSaleNotification are bound to the plain
    // methods that start those coroutines, so a call by name takes the same path as one from code,
    // including the guard against a second game over.
    t.Field("levels", &GameplayManager::levels)
        .Field("moneyText", &GameplayManager::moneyText)
        .Field("timerForPlayer", &GameplayManager::timerForPlayer)
        .Field("scoreForPlayer", &GameplayManager::scoreForPlayer)
        .Field("messageTime", &GameplayManager::messageTime)
        .Field("openDoorAfterShopTime", &GameplayManager::openDoorAfterShopTime)
        .Field("openDoorTime", &GameplayManager::openDoorTime)
        .Field("timerLevelSaleSeconds", &GameplayManager::timerLevelSaleSeconds)
        .Field("currentLevel", &GameplayManager::currentLevel)
        .Field("currentWave", &GameplayManager::currentWave)
        .Field("wavesOnLevels", &GameplayManager::wavesOnLevels)
        .Field("zombiesCount", &GameplayManager::zombiesCount)
        .Field("moneyMultiplier", &GameplayManager::moneyMultiplier)
        .Field("damageMultiplier", &GameplayManager::damageMultiplier)
        .Field("healthMultiplier", &GameplayManager::healthMultiplier)
        .Field("currentWaveKilledZombie", &GameplayManager::currentWaveKilledZombie)
        .Field("currentWaveMaxZombie", &GameplayManager::currentWaveMaxZombie)
        .Field("randomZombie", &GameplayManager::randomZombie)
        .Field("currCountdownValue", &GameplayManager::currCountdownValue)
        .Field("isGame", &GameplayManager::isGame)
        .Field("needPause", &GameplayManager::needPause)
        .Field("needTimeToStart", &GameplayManager::needTimeToStart)
        .Field("needStartWave", &GameplayManager::needStartWave)
        .Field("isWave", &GameplayManager::isWave)
        .Field("door", &GameplayManager::door)
        .Field("doorBlock", &GameplayManager::doorBlock)
        .Field("needOpenDoor", &GameplayManager::needOpenDoor)
        .Field("needCloseDoor", &GameplayManager::needCloseDoor)
        .Field("openTime", &GameplayManager::openTime)
        .Field("currentPosition", &GameplayManager::currentPosition)
        .Field("player", &GameplayManager::player)
        .Field("playerMoney", &GameplayManager::playerMoney)
        .Field("tempMoney", &GameplayManager::tempMoney)
        .Field("killCount", &GameplayManager::killCount)
        .Field("playerScore", &GameplayManager::playerScore)
        .Method("SwitchLevel", &GameplayManager::SwitchLevel)
        .Method("StartGame", &GameplayManager::StartGame)
        .Method("StopGame", &GameplayManager::StopGame)
        .Method("StartWave", &GameplayManager::StartWave)
        .Method("StopWave", &GameplayManager::StopWave)
        .Method("NextWave", &GameplayManager::NextWave)
        .Method("SetWaveSettings", &GameplayManager::SetWaveSettings)
        .Method("OpenDoor", &GameplayManager::OpenDoor)
        .Method("CloseDoor", &GameplayManager::CloseDoor)
        .Method("ShowZombieCount", static_cast<void (GameplayManager::*)()>(&GameplayManager::ShowZombieCount))
        .Method("ShowZombieCount", static_cast<void (GameplayManager::*)(int)>(&GameplayManager::ShowZombieCount))
        .Method("StartTutorialWave", &GameplayManager::StartTutorialWave)
        .Method("StopTutorialWave", &GameplayManager::StopTutorialWave)
        .Method("GetZombieCount", &GameplayManager::GetZombieCount)
        .Static("GetOffsetTimer", static_cast<float (*)(const std::string&, float)>(&GameplayManager::GetOffsetTimer))
        .Static("GetOffsetTimer", static_cast<float (*)(const std::string&)>(&GameplayManager::GetOffsetTimer))
        .Static("GetGoodTime", &GameplayManager::GetGoodTime)
        .Static("ClearProgress", &GameplayManager::ClearProgress)
        .Method("GetSerialNumberOfCurrentLevel", &GameplayManager::GetSerialNumberOfCurrentLevel)
        .Method("GetSerialNumberOfLevel", &GameplayManager::GetSerialNumberOfLevel)
        .Method("GetLevelIndexBySerialNumber", &GameplayManager::GetLevelIndexBySerialNumber)
        .Method("ShowMessage", &GameplayManager::ShowMessage)
        .Method("BuyLevel", &GameplayManager::BuyLevel)
        .Method("BuyLevelForSale", &GameplayManager::BuyLevelForSale)
        .Method("BuyLevelForFree", &GameplayManager::BuyLevelForFree)
        .Method("GetLastClosedLevel", &GameplayManager::GetLastClosedLevel)
        .Method("CheckSendLevelSaleNotification", &GameplayManager::CheckSendLevelSaleNotification)
        .Method("CheckLevelSaleNotification", &GameplayManager::StartLevelSaleCheck)
        .Method("LevelSaleTimer", &GameplayManager::LevelSaleTimer)
        .Method("AddMoneyTemp", &GameplayManager::AddMoneyTemp)
        .Method("AddMoney", &GameplayManager::AddMoney)
        .Method("RemoveMoney", &GameplayManager::RemoveMoney)
        .Method("AddKill", &GameplayManager::AddKill)
        .Method("AddScore", &GameplayManager::AddScore)
        .Method("GameOver", &GameplayManager::StartGameOver);
}

}  // namespace game
