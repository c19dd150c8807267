/*
 * Tracks the car's parts from dropped pieces to installed models, and decides when a level may
 * drop a piece. Start loads progress and wave thresholds from GameStore. CheckSpawnLoot compares
 * the current wave with the threshold, InitNextWaveForCurrentLevel pushes that threshold further
 * out, AddDetail counts pieces until a part is collected, and ShowCarPart installs collected
 * parts. Each change is written to the store as it happens, so the vectors in memory and the saved
 * values stay in step.
 */
#include "loot/CarManager.h"

#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "localization/MultiLanguages.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "services/AdvertismentManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

namespace {
constexpr int kLastPart = 4;  // serial numbers above this drop nothing
constexpr float kEffectSeconds = 5;

// Joins the family name and the part index, so index 3 ends the key in "3". Saved progress follows
// the position in carDetails; reordering that list would hand it to other parts.
std::string Key(const char* family, int index) { return family + std::to_string(index); }

std::vector<int32_t> AsStored(const std::vector<int>& v) { return {v.begin(), v.end()}; }
}  // namespace

bool CarManager::MainTutorial(int stage) {
    return tutorialManager_ && tutorialManager_->IsTutorial() && tutorialManager_->TutorialStage() == stage;
}

bool CarManager::CarTutorial(int stage) {
    return tutorialManager_ && tutorialManager_->IsCarTutorial() && tutorialManager_->CarTutorialStage() == stage;
}

// Gives null for an index outside the list, including the -1 that CurrentPartIndex returns without
// a gameplay manager. Callers test for null instead of checking ranges.
CarManager::CarDetails* CarManager::Part(int index) {
    if (index < 0 || static_cast<size_t>(index) >= carDetails.size()) return nullptr;
    return &carDetails[static_cast<size_t>(index)];
}

void CarManager::Start() {
    gameManager = FindObjectOfType<GameplayManager>();
    adManager = FindObjectOfType<AdvertismentManager>();
    tutorialManager_ = FindObjectOfType<TutorialManager>();
    // Without the main tutorial its part counts as found and installed.
    if (!GameStore::GetBool(keys::NeedTutorial)) {
        // These writes must come before the loop below, which reads the same keys back into part
        // 0.
        GameStore::SetInt(Key(keys::CarDetailsCollected, 0), 1);
        GameStore::SetBool(Key(keys::CarDetailsIsCollected, 0), true);
        GameStore::SetBool(Key(keys::CarDetailsIsShown, 0), true);
    }
    if (GameStore::GetBool(Key(keys::CarDetailsIsCollected, 1))) GameStore::SetBool(keys::NeedCarTutorial, false);
    for (size_t i = 0; i < carDetails.size(); ++i) {
        CarDetails& part = carDetails[i];
        const int index = static_cast<int>(i);
        if (index <= kLastPart) {
            detailName = "CAR_DETAIL_" + std::to_string(index);
            if (const std::string* text = MultiLanguages::Text(detailName)) part.detailsName = *text;
        } else if (i > 0) {
            // Parts past the last named one borrow the previous part's name. As the loop runs
            // upward, parts 5 and 6 both end up with the name of part 4.
            part.detailsName = carDetails[i - 1].detailsName;
        }
        part.detailsCollected = GameStore::GetInt(Key(keys::CarDetailsCollected, index));
        part.isCollected = GameStore::GetBool(Key(keys::CarDetailsIsCollected, index));
        part.isShown = GameStore::GetBool(Key(keys::CarDetailsIsShown, index));
        if (GameObject* model = part.detailObject.Get()) model->SetActive(part.isShown);
    }
    const size_t levels = gameManager ? gameManager->levels.size() : 0;
    if (GameStore::Has(keys::NextLootWave)) {
        const std::vector<int32_t> saved = GameStore::GetIntArray(keys::NextLootWave);
        nextLootWave.assign(saved.begin(), saved.end());
    } else {
        nextLootWave.assign(levels, 0);
        // Level 1 always starts with threshold 1; the other levels draw theirs at random. The
        // result is saved at once so a restart does not draw again.
        for (size_t i = 0; i < levels; ++i) nextLootWave[i] = i == 1 ? 1 : Random::Range(0, 2);
        GameStore::SetIntArray(keys::NextLootWave, AsStored(nextLootWave));
    }
    // A stored array from a game with fewer levels gets thresholds for the new ones.
    if (nextLootWave.size() < levels) {
        while (nextLootWave.size() < levels) nextLootWave.push_back(Random::Range(0, 2));
        GameStore::SetIntArray(keys::NextLootWave, AsStored(nextLootWave));
    }
}

int CarManager::CurrentPartIndex() {
    if (tutorialManager_ && tutorialManager_->IsTutorial()) return 0;
    const GameplayManager* gm = gameManager.Get();
    return gm ? gm->GetSerialNumberOfCurrentLevel() : -1;
}

bool CarManager::CheckSpawnLoot() {
    // The lookup covers a call made before Start has filled gameManager.
    const GameplayManager* gm = gameManager ? gameManager.Get() : FindObjectOfType<GameplayManager>();
    if (!gm) return false;
    int index = 0;
    if (MainTutorial(5)) {
        const CarDetails* first = Part(0);
        // In this tutorial stage two kills in the wave are enough for part 0. Otherwise the
        // general test below still runs, with index 0.
        if (first && !first->isCollected && gm->currentWaveKilledZombie >= 2) return true;
    } else {
        index = gm->GetSerialNumberOfCurrentLevel();
        if (index > kLastPart) return false;
    }
    const CarDetails* part = Part(index);
    const int level = gm->currentLevel;
    // The part is chosen by serial number but the wave data by currentLevel, so each index is
    // checked against its own list.
    if (!part || level < 0 || static_cast<size_t>(level) >= nextLootWave.size() ||
        static_cast<size_t>(level) >= gm->wavesOnLevels.size())
        return false;
    // Kills, an unfinished part and the wave threshold must all agree. With randomZombie 5 and
    // threshold 2, the fifth kill passes once the level's wave count is 2; four kills do not.
    return gm->currentWaveKilledZombie >= gm->randomZombie && !part->isCollected &&
           gm->wavesOnLevels[static_cast<size_t>(level)] >= nextLootWave[static_cast<size_t>(level)];
}

void CarManager::InitNextWaveForCurrentLevel() {
    // Tutorial drops leave the level's threshold where it was.
    if (tutorialManager_ && tutorialManager_->IsTutorial()) return;
    const GameplayManager* gm = gameManager.Get();
    if (!gm) return;
    const CarDetails* part = Part(gm->GetSerialNumberOfCurrentLevel());
    const int level = gm->currentLevel;
    if (!part || level < 0 || static_cast<size_t>(level) >= nextLootWave.size()) return;
    // The draw is added to the old threshold, not put in its place: from 3, a draw of 2 gives 5.
    nextLootWave[static_cast<size_t>(level)] += Random::Range(part->minWave, part->maxWave);
    GameStore::SetIntArray(keys::NextLootWave, AsStored(nextLootWave));
}

void CarManager::AddDetail() {
    const int index = CurrentPartIndex();
    CarDetails* part = Part(index);
    if (!part) return;
    part->detailsCollected += 1;
    GameStore::SetInt(Key(keys::CarDetailsCollected, index), part->detailsCollected);
    // With detailsCount 3, the third piece marks the part collected. Its model stays hidden until
    // ShowCarPart runs.
    if (part->detailsCollected >= part->detailsCount) {
        part->isCollected = true;
        GameStore::SetBool(Key(keys::CarDetailsIsCollected, index), true);
    }
}

int CarManager::GetDetailCollected() {
    const CarDetails* part = Part(CurrentPartIndex());
    return part ? part->detailsCollected : 0;
}

int CarManager::GetDetailCount() {
    const CarDetails* part = Part(CurrentPartIndex());
    return part ? part->detailsCount : 0;
}

void CarManager::ShowCarPart() {
    for (size_t i = 0; i < carDetails.size(); ++i) {
        CarDetails& part = carDetails[i];
        // Parts already shown are passed over, so a repeated call does not replay the effect or
        // advance a tutorial.
        if (!part.isCollected || part.isShown) continue;
        // Reached just when a part is about to be installed, so calling with nothing collected
        // leaves both tutorials waiting.
        if (MainTutorial(9)) tutorialManager_->NextTutorialStage();
        if (CarTutorial(4)) tutorialManager_->NextCarTutorialStage();
        part.isShown = true;
        if (GameObject* model = part.detailObject.Get()) model->SetActive(true);
        if (GameObject* effect = spawnEffectTemplate.Get()) {
            const Vec3 at = spawnPosition ? spawnPosition->position() : transform()->position();
            if (GameObject* copy = Instantiate(*effect, at, transform()->rotation())) {
                // A copy of an inactive template starts inactive and would not be seen without
                // this.
                if (!copy->activeSelf()) copy->SetActive(true);
                Destroy(copy, kEffectSeconds);
            }
        }
        // Start reads this flag to switch the model on again in the next session.
        GameStore::SetBool(Key(keys::CarDetailsIsShown, static_cast<int>(i)), true);
    }
}

EMBERLINE_REGISTER(CarManager, platform::Behaviour) {
    t.Field("carDetails", &CarManager::carDetails)
        .Field("nextLootWave", &CarManager::nextLootWave)
        .Field("spawnEffectTemplate", &CarManager::spawnEffectTemplate)
        .Field("spawnPosition", &CarManager::spawnPosition)
        .Field("detailName", &CarManager::detailName)
        .Field("gameManager", &CarManager::gameManager)
        .Field("adManager", &CarManager::adManager)
        .Method("CheckSpawnLoot", &CarManager::CheckSpawnLoot)
        .Method("InitNextWaveForCurrentLevel", &CarManager::InitNextWaveForCurrentLevel)
        .Method("AddDetail", &CarManager::AddDetail)
        .Method("GetDetailCollected", &CarManager::GetDetailCollected)
        .Method("GetDetailCount", &CarManager::GetDetailCount)
        .Method("ShowCarPart", &CarManager::ShowCarPart);
}

}  // namespace game
