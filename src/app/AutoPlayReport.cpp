#include "app/AutoPlayReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "items/ItemData.h"
#include "items/PlayerInventory.h"
#include "platform/core/Time.h"
#include "platform/store/SecureStore.h"

using namespace platform;

namespace app {
namespace {
constexpr int kCountFrames = 60;  // the weapons are counted once a second

bool Starter(const game::PlayerInventory& inventory, const game::ItemData* item) {
    return std::any_of(inventory.starterItems.begin(), inventory.starterItems.end(),
                       [&](const game::ItemDataPackage& s) { return s._item.Get() == item; });
}
}  // namespace

AutoPlayReport::AutoPlayReport(std::string file, int stopAfterWaves)
    : file_(std::move(file)), stopAfter_(stopAfterWaves) {
    waves_.reserve(128);
}

void AutoPlayReport::Frame(double frameMs, const game::GameplayManager* gm, const game::PlayerInventory* inventory,
                           bool dead) {
    lastFrameMs_ = frameMs;
    waveMsSum_ += frameMs;
    waveMsMax_ = std::max(waveMsMax_, frameMs);
    ++waveFrames_;
    if (inventory && --countIn_ <= 0) {
        countIn_ = kCountFrames;
        CountWeapons(*inventory);
    }
    if (!gm) {
        wasWave_ = false;
        return;
    }
    // A wave ends when the game stops it with the player standing: its
    // figures are saved in that same frame.
    if (wasWave_ && !gm->isWave && !dead) WaveCleared(*gm, inventory);
    wasWave_ = gm->isWave;
}

void AutoPlayReport::WaveCleared(const game::GameplayManager& gm, const game::PlayerInventory* inventory) {
    Wave w;
    w.wave = gm.currentWave;
    w.level = gm.currentLevel;
    w.money = gm.playerMoney;
    w.kills = gm.killCount;
    w.deaths = deaths_;
    w.planks = planks_;
    w.purchases = purchases_;
    w.gameSeconds = Time::timeAsDouble();
    w.frameMs = waveFrames_ > 0 ? waveMsSum_ / static_cast<double>(waveFrames_) : 0;
    w.frameMsMax = waveMsMax_;
    waves_.push_back(w);
    waveMsSum_ = waveMsMax_ = 0;
    waveFrames_ = 0;

    seen_.any = true;
    seen_.wave = gm.currentWave;
    seen_.level = gm.currentLevel;
    seen_.money = gm.playerMoney;
    seen_.kills = gm.killCount;
    seen_.wavesOnLevels = gm.wavesOnLevels;
    seen_.ownedWeapons.clear();
    seen_.medicBags = -1;
    if (inventory)
        for (const game::PlayerInventory::Entry& e : inventory->itemsList) {
            const game::ItemData* item = e ? e->item.Get() : nullptr;
            if (!item) continue;
            if (item->itemID == game::kMedicBagItemID) seen_.medicBags = e->count;
            if (!Starter(*inventory, item)) seen_.ownedWeapons.push_back(item->itemID);
        }
    seen_.tutorialCleared = tutorialCleared();
    std::string ignored;
    Write(ignored);  // a run cut short still leaves its figures so far
}

void AutoPlayReport::Tutorial(bool seenRunning, bool finished, int stage) {
    tutorialSeen_ = tutorialSeen_ || seenRunning;
    if (stage > 0) tutorialStage_ = stage;
    if (finished && tutorialSeconds_ < 0) tutorialSeconds_ = Time::timeAsDouble();
}

void AutoPlayReport::CountWeapons(const game::PlayerInventory& inventory) {
    int n = 0;
    for (const game::PlayerInventory::Entry& e : inventory.itemsList) {
        const game::ItemData* item = e ? e->item.Get() : nullptr;
        if (item && !item->usableItem && item->itemID != game::kMedicBagItemID && !Starter(inventory, item)) ++n;
    }
    if (weaponsAtStart_ < 0) weaponsAtStart_ = n;
    weaponsNow_ = n;
}

std::string AutoPlayReport::StatusText() const {
    char text[128];
    std::snprintf(text, sizeof text, "  deaths %d  planks %d  bought %d  waves cleared %d  frame %.2f ms", deaths_,
                  planks_, purchases_, wavesCleared(), lastFrameMs_);
    return text;
}

Json AutoPlayReport::ToJson() const {
    Json rows = Json::array();
    for (const Wave& w : waves_)
        rows.push_back({{"wave", w.wave},
                        {"level", w.level},
                        {"money", w.money},
                        {"kills", w.kills},
                        {"deaths", w.deaths},
                        {"planks", w.planks},
                        {"purchases", w.purchases},
                        {"gameSeconds", w.gameSeconds},
                        {"frameMs", w.frameMs},
                        {"frameMsMax", w.frameMsMax}});
    Json out = {{"waves", rows},
                {"wavesCleared", wavesCleared()},
                {"deaths", deaths_},
                {"planks", planks_},
                {"purchases", purchases_},
                {"weaponsGained", weaponsGained()},
                {"tutorial",
                 {{"seen", tutorialSeen_},
                  {"cleared", tutorialCleared()},
                  {"stage", tutorialStage_},
                  {"gameSeconds", tutorialCleared() ? Json(tutorialSeconds_) : Json(nullptr)}}}};
    if (!storeCheck.is_null()) out["store"] = storeCheck;
    return out;
}

bool AutoPlayReport::Write(std::string& error) const {
    if (file_.empty()) return true;
    // Written aside and moved over: a reader never sees half a file.
    const std::string temp = file_ + ".part";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) {
            error = "cannot write " + temp;
            return false;
        }
        out << ToJson().dump(2) << '\n';
        if (!out.flush()) {
            error = "cannot write " + temp;
            return false;
        }
    }
    if (std::rename(temp.c_str(), file_.c_str()) != 0) {
        error = "cannot replace " + file_;
        return false;
    }
    return true;
}

std::vector<std::string> AutoPlayReport::VerifyStore() const {
    std::vector<std::string> wrong;
    if (!seen_.any) return {"no wave was cleared: nothing to check the store against"};
    SecureStore* secure = SecureStore::Current();
    if (!secure) return {"no store"};
    auto same = [&](const char* key, int stored, int seen) {
        if (stored != seen)
            wrong.push_back(std::string(key) + " is " + std::to_string(stored) + " in the store, the bot saw " +
                            std::to_string(seen));
    };
    auto checked = [&](const std::string& key) {
        if (!secure->Verify(key)) wrong.push_back(key + " fails its check entry");
    };
    namespace keys = game::keys;
    same(keys::CurrentWave, game::GameStore::GetInt(keys::CurrentWave), seen_.wave);
    same(keys::CurrentLevel, game::GameStore::GetInt(keys::CurrentLevel), seen_.level);
    same(keys::PlayerMoney, game::GameStore::GetInt(keys::PlayerMoney), seen_.money);
    same(keys::KillCount, game::GameStore::GetInt(keys::KillCount), seen_.kills);
    for (const char* key : {keys::CurrentWave, keys::PlayerMoney, keys::KillCount, keys::WavesOnLevels}) checked(key);
    const std::vector<int32_t> waves = game::GameStore::GetIntArray(keys::WavesOnLevels);
    if (std::vector<int>(waves.begin(), waves.end()) != seen_.wavesOnLevels)
        wrong.push_back(std::string(keys::WavesOnLevels) + " in the store differs from the waves the bot saw");
    for (int id : seen_.ownedWeapons) {
        const std::string key = std::string(keys::WeaponID) + std::to_string(id);
        if (!game::GameStore::PlainBool(key))
            wrong.push_back(key + " is not owned in the store");
        else
            checked(key);
    }
    if (seen_.tutorialCleared && game::GameStore::GetBool(keys::NeedTutorial))
        wrong.push_back(std::string(keys::NeedTutorial) + " is still set in the store: the bot cleared the tutorial");
    if (seen_.medicBags >= 0 && game::GameStore::Has(keys::MedicBagCount))
        same(keys::MedicBagCount, game::GameStore::PlainInt(keys::MedicBagCount), seen_.medicBags);
    for (const std::string& key : secure->TamperedKeys()) wrong.push_back(key + " is tampered with");
    return wrong;
}

}  // namespace app
