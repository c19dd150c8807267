#include "app/AutoPlay.h"

#include <string>

#include "app/AutoPlayWeapons.h"
#include "combat/ArmControllerScript.h"
#include "combat/DamageManager.h"
#include "core/GameplayManager.h"
#include "items/FP_SwitchWeapon.h"
#include "items/GUIShortcut.h"
#include "items/ItemCollector.h"
#include "items/ItemData.h"
#include "items/PlayerInventory.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/CameraLook.h"
#include "platform/input/FirstPersonController.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"

using namespace platform;

namespace app {
namespace {
constexpr int kStartFrame = 30;     // the menu has settled by then
constexpr int kReviveFrames = 240;  // the death window has been up a moment
constexpr float kKitSeconds = 0.5f;
constexpr float kLowHealth = 50.0f;      // a bag heals 50: from here none of it is wasted
constexpr float kCalmNear = 10.0f;       // metres: no zombie nearer for a reload …
constexpr float kCalmSight = 15.0f;      // … and none in sight nearer than this
constexpr float kReloadRoom = 8.0f;      // metres: a reload takes a zombie walking this far
constexpr float kZoomFrom = 3.0f;        // metres: a farther target is shot through the sights
constexpr float kSightsSeconds = 0.25f;  // the gun comes up to the eye (or goes down) in this long
constexpr float kNoZoomWithin = 2.5f;    // metres: with a zombie this near, hip fire
constexpr float kMeleeSlack = 0.1f;      // metres: the zombie's body beyond its head's middle
constexpr float kHomeReached = 1.0f;     // metres
constexpr float kStandOff = 4.0f;        // metres: a zombie this near …
constexpr float kStalledSeconds = 3.0f;  // … unharmed this long is held somewhere
constexpr float kFallBackSeconds = 5.0f;
constexpr float kWalkHome = 0.85f;  // stick: a walk (a run would be past 0.9)
constexpr int kMedicSlot = 7;       // the medic bag button

// What the bot finds in the scenes (checked by `emberline --check-assets`).
EMBERLINE_REQUIRE(kBotNeedsStart, "MenuScene", Object, "ButtonStart", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsRestart, "GameScene", Object, "RestartButton", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsRecovery, "GameScene", Object, "RecoveryButton", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsController, "GameScene", Component, "GameplayManager", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsSwitcher, "GameScene", Component, "FP_SwitchWeapon", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsPlayer, "GameScene", Tag, "Player", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsLook, "GameScene", Component, "CameraLook", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsBag, "GameScene", Object, "MedicBagShortcut", "AutoPlay");
[[maybe_unused]] const bool kBotNeedsSlots = [] {
    for (int i = 0; i < kMedicSlot; ++i)
        AssetRequirements::Add({"GameScene", RequirementKind::Object, "Shortcut" + std::to_string(i + 1), "AutoPlay"});
    return true;
}();
void Release(TouchControls& controls) {
    controls.SetFire(InputSource::Console, false);
    controls.SetMove(InputSource::Console, {0, 0});
}
}  // namespace

void AutoPlay::NewScene() {
    framesInScene_ = 0;
    errands_.Reset();
    partnersFound_ = false;
    deadFrames_ = 0;
    kitIn_ = 0;
    sightsSettle_ = 0;
    controller_ = nullptr;  // the new scene has its own
    inventory_ = nullptr;
    switcher_ = nullptr;
    player_ = nullptr;
    look_ = nullptr;
    for (auto& s : shortcuts_) s = nullptr;
    for (auto& b : buttons_) b = nullptr;
    aim_.Reset();
    move_.Reset();
    nail_.Reset();
    loot_.Reset();
    tutorial_.Reset();
    post_.Reset();
    stalled_ = nullptr;
    stalledFor_ = fallBackFor_ = 0;
}

void AutoPlay::FindPartners() {
    if (partnersFound_ || framesInScene_ % 30 != 10) return;  // a scene without them is not searched every frame
    controller_ = FindObjectOfType<game::GameplayManager>();
    inventory_ = FindObjectOfType<game::PlayerInventory>();
    switcher_ = FindObjectOfType<game::FP_SwitchWeapon>();
    player_ = GameObject::FindWithTag("Player");
    if (GameObject* p = player_.Get())
        if (GameObject* eye = p->FindChild("MainCamera")) look_ = eye->GetComponent<CameraLook>();
    for (int i = 0; i < kSlots; ++i) {
        const std::string name = i == kMedicSlot ? std::string("MedicBagShortcut") : "Shortcut" + std::to_string(i + 1);
        if (GameObject* o = FindAnyByName(name)) {
            shortcuts_[static_cast<size_t>(i)] = o->GetComponent<game::GUIShortcut>();
            buttons_[static_cast<size_t>(i)] = o->GetComponent<Button>();
        }
    }
    partnersFound_ = controller_ && switcher_ && player_ && look_;
}

void AutoPlay::OnFrameBegin() {
    // The wall time from the last frame's start to this one's: what a frame costs.
    const auto now = std::chrono::steady_clock::now();
    const double frameMs = lastFrame_.time_since_epoch().count() == 0
                               ? 0.0
                               : std::chrono::duration<double, std::milli>(now - lastFrame_).count();
    lastFrame_ = now;
    Play();
    GameObject* player = player_.Get();
    auto* health = player ? player->GetComponent<game::DamageManager>() : nullptr;
    const bool dead = health && health->isDead;
    report_.Frame(frameMs, controller_.Get(), inventory_.Get(), dead);
}

void AutoPlay::Play() {
    Scene* scene = SceneManager::Instance().activeScene();
    if (scene != scene_) {
        scene_ = scene;
        NewScene();
    }
    ++framesInScene_;

    if (scene->name() == "MenuScene") {
        if (framesInScene_ == kStartFrame)
            if (GameObject* b = FindAnyByName("ButtonStart"))
                if (auto* button = b->GetComponent<Button>()) button->Click();
        return;
    }
    TouchControls* controls = TouchControls::Current();
    if (!controls || framesInScene_ < 10) return;
    FindPartners();
    game::GameplayManager* gm = controller_.Get();
    GameObject* player = player_.Get();
    CameraLook* look = look_.Get();
    if (!gm || !player || !look) return;
    errands_.Popups(Time::deltaTime());

    // After a death, once the death window has had a moment: revive for a
    // video (the money of the last wave's end stays), or, when that does not
    // come through, for all money.
    if (auto* health = player->GetComponent<game::DamageManager>(); health && health->isDead) {
        Release(*controls);
        controls->SetZoom(false);
        aim_.Reset();
        if (!counted_) report_.Died();
        counted_ = true;
        ++deadFrames_;
        const char* revive = deadFrames_ == kReviveFrames       ? "RecoveryButton"
                             : deadFrames_ == 2 * kReviveFrames ? "RestartButton"
                                                                : nullptr;
        if (revive)
            if (GameObject* b = FindAnyByName(revive))
                if (auto* button = b->GetComponent<Button>()) button->Click();
        return;
    }
    deadFrames_ = 0;
    counted_ = false;
    // The first-launch tutorial's guidance comes first; its wave is fought like any other.
    Vec2 walk;
    const AutoPlayTutorial::Turn turn =
        tutorial_.Work(*player->transform(), *gm, move_, Calm(), Time::deltaTime(), walk);
    for (int n = tutorial_.TakeNailed(); n > 0; --n) report_.Nailed();
    report_.Tutorial(tutorial_.seenRunning(), tutorial_.finished(), tutorial_.stage());
    if (turn == AutoPlayTutorial::Turn::Guided) {
        controls->SetFire(InputSource::Console, false);
        controls->SetZoom(false);
        controls->SetMove(InputSource::Console, walk);
        aim_.Reset();
        return;
    }
    // The base: the shops, the car and the portal to the levels.
    if (gm->currentLevel == 0 && errands_.AtBase(*player, *controls, report_, Time::deltaTime())) return;
    // While the game holds the player (a level switch, a tutorial step), the
    // controls do nothing: the bot lets go and forgets the turn it asked for.
    auto* body = player->GetComponent<FirstPersonController>();
    game::FP_SwitchWeapon* switcher = switcher_.Get();
    game::ArmControllerScript* weapon = switcher ? switcher->controllerScript.Get() : nullptr;
    if (!body || !body->IsActiveAndEnabled() || !body->canMove || !weapon) {
        Release(*controls);
        controls->SetZoom(false);
        aim_.Reset();
        return;
    }
    // Between waves: a secret room, the way back to the base.
    if (gm->currentLevel > 0 &&
        errands_.OnLevel(*player, *controls, look->transform()->position(), !gm->isWave && Calm(), Time::deltaTime())) {
        aim_.Reset();
        return;
    }
    Fight(*player, *controls, *look, *weapon, Time::deltaTime());
}

void AutoPlay::Fight(GameObject& player, TouchControls& controls, CameraLook& look, game::ArmControllerScript& weapon,
                     float dt) {
    const bool melee = weapon.IsMeleeWeapon();
    const game::GameplayManager* gm = controller_.Get();
    const Vec3 at = player.transform()->position();
    post_.Update(gm ? gm->currentLevel : -1, at);
    const Vec3 post = post_.post();
    aim_.Survey(weapon.transform()->position());  // the bullet's way out, not the eye's
    const game::ArmMeleeSettings& blade = weapon.MeleeSettings;
    const bool fire = aim_.Aim(controls, look, *weapon.transform(), melee,
                               blade.hitDistance + blade.hitRadius + kMeleeSlack, gm && gm->isWave);
    Vec2 stick = move_.Stick(*player.transform(), aim_.zombies(), aim_.target(), melee, weapon.isMeleeAttacking,
                             post_.known() ? &post : nullptr, dt);
    // Between waves the windows in use get their planks and the loot is
    // picked up; then the bot goes back to its post.
    const bool pause = gm && !gm->isWave && Calm();
    const bool awayFromPost = Distance(Vec3{at.x, 0, at.z}, Vec3{post.x, 0, post.z}) > kHomeReached;
    if (Vec2 carpentry; nail_.Work(*player.transform(), move_, pause, dt, carpentry))
        stick = carpentry;
    else if (Vec2 pickup; loot_.Work(*player.transform(), move_, pause, dt, pickup))
        stick = pickup;
    else if (pause && awayFromPost)
        stick = move_.WalkTo(*player.transform(), post, dt) * kWalkHome;
    // A near zombie that takes no harm for a while is held behind a window
    // (or the bot's blade cannot get at it there): the bot falls back to its
    // post for a moment so that it comes on through the planks.
    const BotZombie* target = aim_.target();
    if (target && target->distance < kStandOff && target->health == stalled_.Get() &&
        target->health->currentHP >= stalledHP_) {
        stalledFor_ += dt;
    } else {
        stalled_ = target && target->distance < kStandOff ? target->health : nullptr;
        stalledHP_ = target ? target->health->currentHP : 0;
        stalledFor_ = 0;
    }
    if (stalledFor_ > kStalledSeconds) {
        fallBackFor_ = kFallBackSeconds;
        stalledFor_ = 0;
    }
    if (fallBackFor_ > 0) {
        fallBackFor_ -= dt;
        if (awayFromPost)
            stick = move_.WalkTo(*player.transform(), post, dt) * kWalkHome;
        else
            fallBackFor_ = 0;
    }
    for (int n = nail_.TakeNailed(); n > 0; --n) report_.Nailed();
    controls.SetMove(InputSource::Console, stick);

    // Far heads are small: those are shot through the sights, unless a zombie
    // is close. The gun takes a moment to come up to the eye (or go down again).
    bool sights = !melee && !weapon.ShootSettings.grenade && target && target->visible && target->distance > kZoomFrom;
    bool close = false;
    for (const BotZombie& z : aim_.zombies()) close = close || z.distance < kNoZoomWithin;
    sights = sights && !close;
    if (!weapon.isReloading && controls.zoom() != sights) {
        controls.SetZoom(sights);
        sightsSettle_ = kSightsSeconds;
    }
    sightsSettle_ -= dt;
    controls.SetFire(InputSource::Console, fire && (close || sightsSettle_ <= 0));

    LookAfterKit(controls, player.GetComponent<game::DamageManager>(), weapon, dt);
}

void AutoPlay::LookAfterKit(TouchControls& controls, const game::DamageManager* health,
                            game::ArmControllerScript& weapon, float dt) {
    kitIn_ -= dt;
    if (kitIn_ > 0) return;
    kitIn_ = kKitSeconds;
    if (health && health->currentHP > 0 && health->currentHP <= kLowHealth)
        if (game::GUIShortcut* bag = shortcuts_[kMedicSlot].Get();
            bag && bag->itemCollector && bag->itemCollector->count > 0)
            if (Button* button = buttons_[kMedicSlot].Get()) button->Click();

    const int slot = BestSlot();
    game::FP_SwitchWeapon* switcher = switcher_.Get();
    if (slot >= 0 && switcher && !weapon.noSwitch) {
        const game::GUIShortcut* shortcut = shortcuts_[static_cast<size_t>(slot)].Get();
        if (shortcut->itemCollector->item->itemID != switcher->currentGun) {
            if (Button* button = buttons_[static_cast<size_t>(slot)].Get()) button->Click();
            return;
        }
    }
    // The magazine is topped up while nothing is coming, and a half empty one
    // while no zombie that can get at the bot is near (an empty one reloads by
    // itself, and that in the middle of a fight is what this avoids).
    const game::ArmShootSettings& s = weapon.ShootSettings;
    const int mag = weapon.currentAmmoInMag;
    if (!weapon.IsMeleeWeapon() && !s.grenade && !s.minigun && !weapon.isReloading && mag < weapon.maxAmmoInMag &&
        weapon.currentAmmoInPack > 0 && (Calm() || (2 * mag <= weapon.maxAmmoInMag && NoneNear())))
        controls.PressReload();
}

int AutoPlay::BestSlot() const {
    int best = -1, bestRank = 0;
    for (int i = 0; i < kMedicSlot; ++i) {
        const game::GUIShortcut* shortcut = shortcuts_[static_cast<size_t>(i)].Get();
        const game::ItemData* item =
            shortcut && shortcut->itemCollector ? shortcut->itemCollector->item.Get() : nullptr;
        if (!item || item->usableItem) continue;
        const auto* gun = item->GetComponent<game::ArmControllerScript>();
        if (!gun) continue;
        // A minigun fires its magazine only: its reserve comes in with the next magazine bought.
        const int rounds = gun->currentAmmoInMag + (gun->ShootSettings.minigun ? 0 : gun->currentAmmoInPack);
        const int rank = WeaponRank(item->itemID, rounds > 0);
        if (rank >= 0 && (best < 0 || rank < bestRank)) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

bool AutoPlay::NoneNear() const {
    for (const BotZombie& z : aim_.zombies())
        if (!z.held && z.distance < kReloadRoom) return false;
    return true;
}

bool AutoPlay::Calm() const {
    for (const BotZombie& z : aim_.zombies())
        if (z.distance < kCalmNear || (z.visible && z.distance < kCalmSight)) return false;
    return true;
}

void InstallAutoPlay(const std::string& reportFile, int stopAfterWaves) {
    if (!FrameLoop::Instance().GetSystem<AutoPlay>())
        FrameLoop::Instance().AddSystem(std::make_unique<AutoPlay>(reportFile, stopAfterWaves));
}

AutoPlay* CurrentAutoPlay() { return FrameLoop::Instance().GetSystem<AutoPlay>(); }

}  // namespace app
