#include "app/AutoPlayErrands.h"

#include "app/AutoPlayReport.h"
#include "barricades/PlankManager.h"
#include "barricades/PlankShop.h"
#include "combat/SkinManager.h"
#include "combat/SkinsShop.h"
#include "core/GUILevelShopCollector.h"
#include "core/GameplayManager.h"
#include "core/LevelShop.h"
#include "items/PlayerInventory.h"
#include "items/WeaponShop.h"
#include "loot/CarDetails.h"
#include "loot/CarManager.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"
#include "ui/GUITutorialWindow.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace app {
namespace {
constexpr float kFindSeconds = 0.5f;
constexpr float kPopupSeconds = 0.5f;      // a window is read before it is answered
constexpr float kCarpentrySeconds = 6.0f;  // of a pause, left to the fight for planks and pickups
constexpr int kKitWorthATrip = 300;        // money's worth of kit to buy: a trip back on its own
constexpr int kRefillWaves = 4;            // waves on a level before a trip for magazines and bags alone
constexpr float kPortalSeconds = 3.0f;     // in the portal without the map: step out and in again
constexpr float kBackOffSeconds = 1.0f;
constexpr float kLeavingSeconds = 8.0f;  // the fade takes two; a way that never switched is tried again
constexpr int kCarTutorialToBase = 2;
constexpr float kTripSeconds = 8.0f;     // of the countdown, to set out for the exit …
constexpr float kTooLateSeconds = 3.0f;  // … and to give up while still in the hall
constexpr float kSecretSeconds =
    10.0f;  // of the countdown, to set out for a lever    // the car tutorial's stage that sends the player to the base

EMBERLINE_REQUIRE(kBotNeedsHud, "GameScene", Component, "GUIManager", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsTutorialWindow, "GameScene", Component, "GUITutorialWindow", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsLevelOffer, "GameScene", Component, "GUILevelShopCollector", "AutoPlay");

bool Shown(const Ref<GameObject>& window) { return window && window->activeSelf(); }
}  // namespace

void AutoPlayErrands::Reset() {
    gm_ = nullptr;
    gui_ = nullptr;
    inventory_ = nullptr;
    planks_ = nullptr;
    cars_ = nullptr;
    tutorial_ = nullptr;
    gunShop_ = nullptr;
    plankShop_ = nullptr;
    portal_ = nullptr;
    car_ = nullptr;
    skins_ = nullptr;
    skinsShop_ = nullptr;
    found_ = false;
    findIn_ = popupFor_ = 0;
    level_ = -1;
    travel_.Reset();
    NewVisit();
}

bool AutoPlayErrands::FindPartners(float dt) {
    // The base's zones are found while the base is the level shown.
    if (found_ && (portal_ || gm_->currentLevel != 0)) return true;
    findIn_ -= dt;
    if (findIn_ > 0) return false;
    findIn_ = kFindSeconds;
    if (!found_) {
        gm_ = FindObjectOfType<game::GameplayManager>();
        gui_ = FindObjectOfType<game::GUIManager>();
        inventory_ = FindObjectOfType<game::PlayerInventory>();
        planks_ = FindObjectOfType<game::PlankManager>();
        cars_ = FindObjectOfType<game::CarManager>();
        tutorial_ = FindObjectOfType<game::TutorialManager>();
        skins_ = FindObjectOfType<game::SkinManager>();
        found_ = gm_ && gui_ && inventory_ && inventory_->isReady;
    }
    if (found_ && gm_->currentLevel == 0) {
        gunShop_ = FindObjectOfType<game::WeaponShop>();
        plankShop_ = FindObjectOfType<game::PlankShop>();
        portal_ = FindObjectOfType<game::LevelShop>();
        car_ = FindObjectOfType<game::CarDetails>();
        skinsShop_ = FindObjectOfType<game::SkinsShop>();
    }
    return found_ && (portal_ || gm_->currentLevel != 0);
}

bool AutoPlayErrands::MainTutorial() const {
    const game::TutorialManager* t = tutorial_.Get();
    return t && t->IsTutorial();
}

void AutoPlayErrands::NewVisit() {
    for (bool& p : pending_) p = false;
    stop_ = -1;
    inStop_ = false;
    leaving_ = backOff_ = 0;
    waveSeen_ = gm_ ? gm_->currentWave : 0;
    wavesThisVisit_ = 0;
    tripWanted_ = tripUnderway_ = false;
    pauseFor_ = 0;
    walk_.Reset();
    shop_.Reset();
    carWork_.Reset();
    travel_.Reset();
    if (!gm_ || !inventory_) return;
    if (gm_->currentLevel == 0) {
        plan_ = AutoPlayShop::Plan(*gm_, *inventory_, planks_.Get());
        pending_[kCar] = car_ && cars_ && AutoPlayCar::PartReady(*cars_);
        pending_[kGunShop] = gunShop_.Get() != nullptr;  // its money tile pays for a video on every visit
        pending_[kPlankShop] = plankShop_ && plan_.PlankShop();
        skin_ = skins_ ? AutoPlayShop::BetterSkin(*skins_) : AutoPlayShop::SkinChoice{};
        pending_[kSkinsShop] = skinsShop_ && skin_.weapon >= 0;
        pending_[kPortal] = true;
    } else {
        secrets_.NewLevel();
    }
}

void AutoPlayErrands::Popups(float dt) {
    if (!FindPartners(dt)) return;
    game::GUIManager& gui = *gui_;
    // The tutorial windows of the car, secret-room and plank tutorials; the
    // first-launch tutorial's own are not the errands' business.
    const bool tutorialWindow = Shown(gui.tutorialWindow) && gui.guiTutorialWindow && gui.guiTutorialWindow->isShow;
    const bool offer = Shown(gui.levelShopWindow);
    if ((!tutorialWindow || MainTutorial()) && !offer) {
        popupFor_ = 0;
        return;
    }
    popupFor_ += dt;
    if (popupFor_ < kPopupSeconds) return;
    popupFor_ = 0;
    if (tutorialWindow && !MainTutorial()) {
        if (Button* ok = gui.guiTutorialWindow->okButton.Get()) ok->Click();
        return;
    }
    if (game::GUILevelShopCollector* window = gui.levelShopCollector.Get()) {
        // A free level is taken; a sale waits for the map, where the list decides.
        Button* answer = window->isAdvertising ? window->buyButton.Get() : window->cancelButton.Get();
        if (answer) answer->Click();
    }
}

GameObject* AutoPlayErrands::Zone(Stop stop) const {
    switch (stop) {
        case kCar: return car_ ? car_->gameObject() : nullptr;
        case kGunShop: return gunShop_ ? gunShop_->gameObject() : nullptr;
        case kPlankShop: return plankShop_ ? plankShop_->gameObject() : nullptr;
        case kSkinsShop: return skinsShop_ ? skinsShop_->gameObject() : nullptr;
        case kPortal: return portal_ ? portal_->gameObject() : nullptr;
        default: return nullptr;
    }
}

bool AutoPlayErrands::Act(Stop stop, AutoPlayReport& report, float dt) {
    switch (stop) {
        case kCar: return !cars_ || carWork_.AtCar(*gui_, *cars_, dt);
        case kGunShop: {
            if (!gunShop_) return true;
            const bool done = shop_.AtGunShop(*gunShop_, *gm_, *inventory_, planks_.Get(), plan_, report, dt);
            // The video's money may buy a plank kind too.
            if (done && plankShop_ && plan_.PlankShop()) pending_[kPlankShop] = true;
            return done;
        }
        case kPlankShop: return !plankShop_ || shop_.AtPlankShop(*plankShop_, *gm_, plan_, report, dt);
        case kSkinsShop: return !skinsShop_ || shop_.AtSkinsShop(*skinsShop_, skin_, dt);
        case kPortal:
            if (!Shown(gui_->levelMapWindow)) return false;
            return travel_.AtMap(*gm_, *gui_, plan_.level, report, dt);
        default: return true;
    }
}

bool AutoPlayErrands::AtBase(GameObject& player, TouchControls& controls, AutoPlayReport& report, float dt) {
    if (!FindPartners(dt) || MainTutorial()) return false;
    if (level_ != 0) {
        level_ = 0;
        NewVisit();
    }
    controls.SetFire(InputSource::Console, false);
    controls.SetZoom(false);
    const Transform& body = *player.transform();
    Vec2 stick;
    if (leaving_ > 0) {
        // The map's way is fading to the level.
        if ((leaving_ += dt) > kLeavingSeconds) NewVisit();
    } else if (backOff_ > 0) {
        backOff_ -= dt;
        stick = {0, -1};
    } else {
        // The nearest stop still to see to; the portal is the last.
        if (stop_ < 0) {
            float best = 0;
            for (int s = 0; s < kPortal; ++s) {
                GameObject* zone = Zone(static_cast<Stop>(s));
                if (!pending_[s] || !zone) continue;
                const float d = Distance(body.position(), zone->transform()->position());
                if (stop_ < 0 || d < best) {
                    stop_ = s;
                    best = d;
                }
            }
            if (stop_ < 0) stop_ = kPortal;
            walk_.Reset();
            inStop_ = false;
            inStopFor_ = 0;
        }
        const Stop stop = static_cast<Stop>(stop_);
        GameObject* zone = Zone(stop);
        bool failed = !zone;
        // The portal's map may open as the body brushes the zone's edge.
        if (stop == kPortal && Shown(gui_->levelMapWindow)) inStop_ = true;
        // Once in, it goes on to the spot it chose, well inside the zone.
        if (zone && walk_.IntoZone(body, *zone, dt, stick, failed)) inStop_ = true;
        if (inStop_) {
            failed = false;
            inStopFor_ += dt;
            if (Act(stop, report, dt)) {
                pending_[stop] = false;
                if (stop == kPortal) leaving_ = dt;
                stop_ = -1;
                shop_.Reset();
                carWork_.Reset();
            } else if (stop == kPortal && !Shown(gui_->levelMapWindow) && inStopFor_ > kPortalSeconds) {
                backOff_ = kBackOffSeconds;  // in the portal, and no map: out and in again
                stop_ = -1;
            }
        }
        if (failed) {
            pending_[stop] = stop == kPortal;  // the portal is tried again; a shop is left for this visit
            if (stop == kPortal) backOff_ = kBackOffSeconds;
            stop_ = -1;
        }
    }
    controls.SetMove(InputSource::Console, stick);
    return true;
}

bool AutoPlayErrands::TripWanted() {
    if (!gm_ || !inventory_) return false;
    if (cars_ && AutoPlayCar::PartReady(*cars_)) return true;
    if (AutoPlayTravel::Choose(*gm_) != gm_->currentLevel) return true;
    const ShopPlan plan = AutoPlayShop::Plan(*gm_, *inventory_, planks_.Get());
    // Money is lost at a death, what it bought is kept: a good sum goes into
    // the kit soon; a little of it when the kit runs low or now and then.
    const bool kit = plan.Mags() > 0 || plan.bags > 0;
    return plan.BigPurchase() || plan.spend >= kKitWorthATrip ||
           (kit && (wavesThisVisit_ >= kRefillWaves || AutoPlayShop::AmmoLow(*inventory_)));
}

bool AutoPlayErrands::OnLevel(GameObject& player, TouchControls& controls, Vec3 eye, bool calm, float dt) {
    if (!FindPartners(dt) || MainTutorial()) return false;
    game::GameplayManager& gm = *gm_;
    if (level_ != gm.currentLevel) {
        level_ = gm.currentLevel;
        NewVisit();
    }
    if (gm.currentWave != waveSeen_) {
        waveSeen_ = gm.currentWave;
        ++wavesThisVisit_;
        tripWanted_ = TripWanted();
    }
    secrets_.Survey(eye, dt);
    // The car tutorial holds the level's cycle until the part is on the car.
    const game::TutorialManager* t = tutorial_.Get();
    const bool sentHome = t && t->IsCarTutorial() && t->CarTutorialStage() == kCarTutorialToBase;
    if (gm.isWave || !calm) {
        if (pauseFor_ > 0) travel_.Reset();  // a way half walked is walked afresh in the next pause
        pauseFor_ = 0;
        tripUnderway_ = false;
        return false;
    }
    pauseFor_ += dt;
    if (pauseFor_ < kCarpentrySeconds && !sentHome) return false;
    // The shop's door shuts when the wave comes: the way back is set out on
    // only with time to spare, and given up while still in the hall when the
    // countdown runs low (the next pause tries again).
    Vec2 stick;
    bool busy = false;
    const float left = gm.currCountdownValue;
    if (tripWanted_ || sentHome) {
        if (!tripUnderway_ && (sentHome || left >= kTripSeconds)) tripUnderway_ = true;
        if (tripUnderway_ && !sentHome && left <= kTooLateSeconds && !travel_.InTheShop()) {
            tripUnderway_ = false;
            travel_.Reset();
        }
        if (tripUnderway_) {
            // Standing in the exit, the fade begins and the game takes the controls.
            bool failed = false;
            travel_.ToExit(*player.transform(), gm, dt, stick, failed);
            busy = !failed;
            if (failed) tripWanted_ = tripUnderway_ = false;
        }
    }
    if (!busy && !sentHome && (left >= kSecretSeconds || secrets_.underway()))
        busy = secrets_.Work(*player.transform(), dt, stick);
    if (!busy) return false;
    controls.SetFire(InputSource::Console, false);
    controls.SetZoom(false);
    controls.SetMove(InputSource::Console, stick);
    return true;
}

}  // namespace app
