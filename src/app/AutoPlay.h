#pragma once
// The bot of `--autoplay`: it plays the way a player would, through the same
// controls (the touch controls fed as the console feeds them, and the HUD's
// buttons clicked). In the menu it presses the start button; while the
// first-launch tutorial runs it does what the tutorial shows (AutoPlayTutorial);
// at the base and between waves it runs its errands (AutoPlayErrands: shopping,
// the car, the level map, secret rooms, the way back); on a combat level it
// fights the waves from its post (AutoPlayPost): it aims at the zombies' heads
// through the look input and fires while the gun is on one (AutoPlayAim),
// backs away from zombies that come close, goes to see the ones held at planks
// (AutoPlayMove), tops the magazine up when nothing can strike during a
// reload, uses a medic bag when its health runs low, and takes the best
// weapon it owns that has ammunition. After a death it revives for a video,
// else for all money.
#include <array>
#include <chrono>
#include <string>

#include "app/AutoPlayAim.h"
#include "app/AutoPlayErrands.h"
#include "app/AutoPlayLoot.h"
#include "app/AutoPlayMove.h"
#include "app/AutoPlayNail.h"
#include "app/AutoPlayPost.h"
#include "app/AutoPlayReport.h"
#include "app/AutoPlayTutorial.h"
#include "core/GameplayManager.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class CameraLook;
class FirstPersonController;
class TouchControls;
}  // namespace platform

namespace game {
class ArmControllerScript;
class DamageManager;
class FP_SwitchWeapon;
class GUIShortcut;
class PlayerInventory;
}  // namespace game

namespace app {

class AutoPlay : public platform::EngineSystem {
public:
    AutoPlay(std::string reportFile, int stopAfterWaves) : report_(std::move(reportFile), stopAfterWaves) {}
    const char* Name() const override { return "AutoPlay"; }
    void OnFrameBegin() override;
    const AutoPlayReport& report() const { return report_; }
    AutoPlayReport& report() { return report_; }
    // The run is over: the report takes what the game holds now as what the bot saw last.
    void LastLook() { report_.LastLook(controller_.Get(), inventory_.Get()); }

private:
    void Play();
    void NewScene();
    void FindPartners();
    void Fight(platform::GameObject& player, platform::TouchControls& controls, platform::CameraLook& look,
               game::ArmControllerScript& weapon, float dt);
    // Every half second: a medic bag when hurt, the best weapon, a full magazine when calm.
    void LookAfterKit(platform::TouchControls& controls, const game::DamageManager* health,
                      game::ArmControllerScript& weapon, float dt);
    int BestSlot() const;   // the weapon-bar slot (0-based) to hold, or −1
    bool Calm() const;      // no zombie near, none in sight that is getting near
    bool NoneNear() const;  // no zombie that can get at the bot is near enough to strike during a reload

    int framesInScene_ = 0;
    const void* scene_ = nullptr;
    bool partnersFound_ = false;
    int deadFrames_ = 0;
    float kitIn_ = 0;         // seconds until the next look at magazine, health and weapons
    float sightsSettle_ = 0;  // seconds until the gun is steady after going to or from the sights
    platform::Ref<game::GameplayManager> controller_;  // found once per scene, not every frame
    platform::Ref<game::FP_SwitchWeapon> switcher_;
    platform::Ref<game::PlayerInventory> inventory_;
    platform::Ref<platform::GameObject> player_;
    platform::Ref<platform::CameraLook> look_;
    // The weapon bar: slots 1 … 7 and the medic bag button.
    static constexpr int kSlots = 8;
    std::array<platform::Ref<game::GUIShortcut>, kSlots> shortcuts_;
    std::array<platform::Ref<platform::Button>, kSlots> buttons_;
    AutoPlayAim aim_;
    AutoPlayMove move_;
    AutoPlayNail nail_;
    AutoPlayLoot loot_;
    AutoPlayTutorial tutorial_;
    AutoPlayErrands errands_;
    AutoPlayReport report_;
    std::chrono::steady_clock::time_point lastFrame_{};
    bool counted_ = false;                        // this death is counted
    AutoPlayPost post_;                           // where the bot stands on the level
    platform::Ref<game::DamageManager> stalled_;  // the near target that takes no harm
    float stalledHP_ = 0, stalledFor_ = 0, fallBackFor_ = 0;
};

// `reportFile`: the JSON figures per wave (empty: none); `stopAfterWaves`:
// the run is finished once that many waves are cleared (−1: never).
void InstallAutoPlay(const std::string& reportFile = {}, int stopAfterWaves = -1);
AutoPlay* CurrentAutoPlay();

}  // namespace app
