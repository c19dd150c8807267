#pragma once
// What the bot does outside the fight. At the base (once the first-launch
// tutorial is over) it works out what its money buys, walks to the places
// that sell it, nearest first (the car when a part is ready to go on, the
// gun shop, the plank shop), and last into the portal, where the level map
// takes it to the next level. On a combat level, once a pause has given the
// fight its time for carpentry and pickups, it opens the secret rooms it
// has noticed, and walks back to the base through the gun shop when there
// is something worth buying (a better gun, a plank kind or a level it can
// pay for, a car part to install, a better level to move on to, or the kit
// after a few waves). Anywhere it closes the windows that would hold it up:
// the tutorial windows of the car, secret-room and plank tutorials (their
// OK button), and the level offer (taken when it is free, else declined).
#include "app/AutoPlayCar.h"
#include "app/AutoPlaySecrets.h"
#include "app/AutoPlayShop.h"
#include "app/AutoPlayTravel.h"
#include "app/AutoPlayWalk.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class TouchControls;
}  // namespace platform

namespace game {
class CarDetails;
class CarManager;
class GameplayManager;
class GUIManager;
class LevelShop;
class PlankManager;
class PlankShop;
class PlayerInventory;
class SkinManager;
class SkinsShop;
class TutorialManager;
class WeaponShop;
}  // namespace game

namespace app {

class AutoPlayReport;

class AutoPlayErrands {
public:
    // Every frame of the game scene, before anything else is decided.
    void Popups(float dt);
    // At the base: true while it has the controls (not during the first-launch tutorial).
    bool AtBase(platform::GameObject& player, platform::TouchControls& controls, AutoPlayReport& report, float dt);
    // On a combat level: true while it has the legs (a secret room, the way back).
    bool OnLevel(platform::GameObject& player, platform::TouchControls& controls, platform::Vec3 eye, bool calm,
                 float dt);
    void Reset();  // a new scene
    const AutoPlaySecrets& secrets() const { return secrets_; }

private:
    enum Stop { kCar, kGunShop, kPlankShop, kSkinsShop, kPortal, kStops };
    bool FindPartners(float dt);
    void NewVisit();
    bool MainTutorial() const;
    bool TripWanted();
    platform::GameObject* Zone(Stop stop) const;
    bool Act(Stop stop, AutoPlayReport& report, float dt);

    platform::Ref<game::GameplayManager> gm_;
    platform::Ref<game::GUIManager> gui_;
    platform::Ref<game::PlayerInventory> inventory_;
    platform::Ref<game::PlankManager> planks_;
    platform::Ref<game::CarManager> cars_;
    platform::Ref<game::TutorialManager> tutorial_;
    platform::Ref<game::WeaponShop> gunShop_;
    platform::Ref<game::PlankShop> plankShop_;
    platform::Ref<game::LevelShop> portal_;
    platform::Ref<game::CarDetails> car_;
    platform::Ref<game::SkinManager> skins_;
    platform::Ref<game::SkinsShop> skinsShop_;
    bool found_ = false;
    float findIn_ = 0, popupFor_ = 0;

    int level_ = -1;  // the level of the last frame
    // At the base.
    ShopPlan plan_;
    AutoPlayShop::SkinChoice skin_;
    bool pending_[kStops] = {};
    int stop_ = -1;        // the stop being walked to or seen to
    bool inStop_ = false;  // standing in its zone, doing its business
    float inStopFor_ = 0;
    float leaving_ = 0;  // seconds since the map's enter button was tapped
    float backOff_ = 0;  // seconds to step back out of the portal to walk in again
    // On a combat level.
    int waveSeen_ = 0, wavesThisVisit_ = 0;
    bool tripWanted_ = false;
    bool tripUnderway_ = false;
    float pauseFor_ = 0;

    AutoPlayWalk walk_;
    AutoPlayShop shop_;
    AutoPlayCar carWork_;
    AutoPlayTravel travel_;
    AutoPlaySecrets secrets_;
};

}  // namespace app
