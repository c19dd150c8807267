#pragma once
// What the bot's run comes to: one row of figures per wave it clears (wave
// counter, level, money, kills, its deaths, planks nailed, purchases and the
// frame cost over that wave), the live status text, the JSON file of
// `--autoplay-report`, and the end-of-run check that the store holds what
// the bot saw at the last wave's end (AutoPlayProgress: wave counters,
// money, kills, levels, weapons and their rounds, medic bags, planks, car
// parts, the tutorial done), each entry with a sound check entry.
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace game {
class GameplayManager;
class PlayerInventory;
}  // namespace game

namespace app {

class AutoPlayReport {
public:
    struct Wave {
        int wave = 0;  // the wave counter after the wave (as the store keeps it)
        int level = 0;
        int levelWaves = 0;  // that level's own wave counter after the wave
        int money = 0;
        int kills = 0;
        int deaths = 0;     // the bot's deaths in the run so far
        int planks = 0;     // planks nailed in the run so far
        int purchases = 0;  // things bought in the run so far
        double gameSeconds = 0;
        double frameMs = 0;  // mean wall time per frame over the wave
        double frameMsMax = 0;
    };
    explicit AutoPlayReport(std::string file = {}, int stopAfterWaves = -1);

    // Once a frame: the wall time the last frame took, and the game's state.
    void Frame(double frameMs, const game::GameplayManager* gm, const game::PlayerInventory* inventory, bool dead);
    void Died() { ++deaths_; }
    void Nailed() { ++planks_; }
    void Bought() { ++purchases_; }
    // Once a frame in the game scene: whether the bot has seen the first-launch
    // tutorial run, whether it has finished it, and the stage it last saw.
    void Tutorial(bool seenRunning, bool finished, int stage);

    int deaths() const { return deaths_; }
    int planks() const { return planks_; }
    int purchases() const { return purchases_; }
    int wavesCleared() const { return static_cast<int>(waves_.size()); }
    double frameMs() const { return lastFrameMs_; }
    bool tutorialSeen() const { return tutorialSeen_; }
    bool tutorialCleared() const { return tutorialSeconds_ >= 0; }
    double tutorialSeconds() const { return tutorialSeconds_; }  // game time it was cleared at (−1: not)
    int tutorialStage() const { return tutorialStage_; }
    // Bought (not starter) weapons the inventory holds now beyond those it held when the bot first saw it.
    int weaponsGained() const { return weaponsNow_ - weaponsAtStart_; }
    const std::vector<Wave>& waves() const { return waves_; }
    // The run has cleared the waves it was asked for.
    bool Finished() const { return stopAfter_ >= 0 && wavesCleared() >= stopAfter_; }
    int wavesAskedFor() const { return stopAfter_; }  // −1: no limit

    // " deaths D  planks P  bought B  waves cleared W  frame X ms" for the status line
    // (and "  tutorial stage S" while the bot is in the tutorial).
    std::string StatusText() const;
    platform::Json ToJson() const;
    // Writes the JSON file (when one was asked for); false with a reason.
    bool Write(std::string& error) const;
    // At the end of the run: what the game holds now becomes what the bot saw
    // (the last wave's end, unless a pickup came in the frame after it).
    void LastLook(const game::GameplayManager* gm, const game::PlayerInventory* inventory);
    // Compares the store with what was seen; the mismatches, empty when it holds.
    std::vector<std::string> VerifyStore() const;
    platform::Json storeCheck;  // the last VerifyStore outcome, written with the figures

private:
    void WaveCleared(const game::GameplayManager& gm, const game::PlayerInventory* inventory);
    void CountWeapons(const game::PlayerInventory& inventory);

    std::string file_;
    int stopAfter_;
    std::vector<Wave> waves_;
    platform::Json seen_;  // the store keys and values of the progress the bot saw (AutoPlayProgress)
    int deaths_ = 0, planks_ = 0, purchases_ = 0;
    bool wasWave_ = false;
    double lastFrameMs_ = 0;
    double waveMsSum_ = 0, waveMsMax_ = 0;
    long long waveFrames_ = 0;
    bool tutorialSeen_ = false;
    int tutorialStage_ = 0;
    double tutorialSeconds_ = -1;
    int weaponsAtStart_ = -1, weaponsNow_ = -1;
    int countIn_ = 0;  // frames until the weapons are counted again
};

}  // namespace app
