/*
 * Collects the figures of a bot run frame by frame and writes them as a JSON report. Frame adds up
 * frame times and watches for the moment a wave stops; that moment adds a row, takes a snapshot of
 * the progress seen and writes the file. LastLook can refresh the snapshot before VerifyStore
 * compares it with the store. Deaths, planks and purchases go into the rows as running totals,
 * while the frame times start afresh after each row.
 */
#include "app/AutoPlayReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "app/AutoPlayProgress.h"
#include "core/GameplayManager.h"
#include "items/ItemData.h"
#include "items/PlayerInventory.h"
#include "platform/core/Time.h"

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
    // Without a manager the wave flag is dropped, so a wave cut off by leaving the scene is not
    // taken for a cleared one when a manager is back.
    if (!gm) {
        wasWave_ = false;
        return;
    }
    // A wave ends when the game stops it with the player standing: its
    // figures are saved in that same frame.
    if (wasWave_ && !gm->isWave && !dead) WaveCleared(*gm, inventory);
    // Set after the test, which needs the previous frame's value, and also while dead: a wave that
    // stops with the player dead does not count on a later frame either.
    wasWave_ = gm->isWave;
}

void AutoPlayReport::WaveCleared(const game::GameplayManager& gm, const game::PlayerInventory* inventory) {
    Wave w;
    w.wave = gm.currentWave;
    w.level = gm.currentLevel;
    if (gm.currentLevel >= 0 && static_cast<size_t>(gm.currentLevel) < gm.wavesOnLevels.size())
        w.levelWaves = gm.wavesOnLevels[static_cast<size_t>(gm.currentLevel)];
    w.money = gm.playerMoney;
    w.kills = gm.killCount;
    w.deaths = deaths_;
    w.planks = planks_;
    w.purchases = purchases_;
    w.gameSeconds = Time::timeAsDouble();
    // The mean over the frames since the last row, those between waves included: 10, 20 and 30 ms
    // give 20, with 30 as the maximum.
    w.frameMs = waveFrames_ > 0 ? waveMsSum_ / static_cast<double>(waveFrames_) : 0;
    w.frameMsMax = waveMsMax_;
    waves_.push_back(w);
    waveMsSum_ = waveMsMax_ = 0;
    waveFrames_ = 0;

    seen_ = SeenProgress(gm, inventory, tutorialCleared());
    std::string ignored;
    Write(ignored);  // a run cut short still leaves its figures so far
}

void AutoPlayReport::Tutorial(bool seenRunning, bool finished, int stage) {
    tutorialSeen_ = tutorialSeen_ || seenRunning;
    // A stage of 0 or less keeps the last one known, and only the first finish sets the time.
    if (stage > 0) tutorialStage_ = stage;
    if (finished && tutorialSeconds_ < 0) tutorialSeconds_ = Time::timeAsDouble();
}

void AutoPlayReport::CountWeapons(const game::PlayerInventory& inventory) {
    int n = 0;
    for (const game::PlayerInventory::Entry& e : inventory.itemsList) {
        const game::ItemData* item = e ? e->item.Get() : nullptr;
        if (item && !item->usableItem && item->itemID != game::kMedicBagItemID && !Starter(inventory, item)) ++n;
    }
    // Negative means not counted yet. The first count stays as the baseline: with 2 at first and 5
    // later, both figures are kept.
    if (weaponsAtStart_ < 0) weaponsAtStart_ = n;
    weaponsNow_ = n;
}

std::string AutoPlayReport::StatusText() const {
    char text[160];
    const int n = std::snprintf(text, sizeof text, "  deaths %d  planks %d  bought %d  waves cleared %d  frame %.2f ms",
                                deaths_, planks_, purchases_, wavesCleared(), lastFrameMs_);
    // snprintf returns the full length even when it had to cut the text, so n is checked before it
    // serves as an offset. With n at 90, the stage starts over the terminator at text + 90, with
    // 70 bytes left.
    if (tutorialSeen_ && !tutorialCleared() && n > 0 && static_cast<size_t>(n) < sizeof text)
        std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "  tutorial stage %d", tutorialStage_);
    return text;
}

Json AutoPlayReport::ToJson() const {
    Json rows = Json::array();
    for (const Wave& w : waves_)
        rows.push_back({{"wave", w.wave},
                        {"level", w.level},
                        {"levelWaves", w.levelWaves},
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
    // Both parts are left out while unset, so `storeCheck` has to be filled before the Write that
    // should carry it.
    if (!seen_.is_null()) out["seen"] = seen_;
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
        // A full disk may show only when the buffer is flushed, so this is tested before the old
        // report is replaced. The block then closes the stream ahead of the rename.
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

void AutoPlayReport::LastLook(const game::GameplayManager* gm, const game::PlayerInventory* inventory) {
    // Does nothing until a wave has been cleared, so VerifyStore can still tell that there was
    // nothing to check.
    if (gm && !seen_.is_null()) seen_ = SeenProgress(*gm, inventory, tutorialCleared());
}

std::vector<std::string> AutoPlayReport::VerifyStore() const {
    if (seen_.is_null()) return {"no wave was cleared: nothing to check the store against"};
    return CheckStore(seen_);
}

}  // namespace app
