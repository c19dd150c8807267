#pragma once
// The bot's eyes and trigger finger. It looks over the living zombies of the
// level, picks the one to shoot (a zombie close by first, then a radiating
// one near enough to hurt through the walls, else the nearest it can see),
// aims at its head a little ahead of where it walks, turns the
// view there through the look input the way a dragging finger does, and
// holds fire only while the gun's own line of fire crosses a living zombie
// (its head, or any part of it when it is close). Nothing here allocates
// once the zombie list has grown.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class CameraLook;
class GameObject;
class TouchControls;
class Transform;
}  // namespace platform

namespace game {
class DamageManager;
class PlankPlace;
}  // namespace game

namespace app {

// One living zombie as the bot sees it this frame.
struct BotZombie {
    platform::GameObject* body = nullptr;
    game::DamageManager* health = nullptr;
    platform::Vec3 head;                // the centre of the head capsule
    platform::Vec3 velocity;            // how its body walks
    float distance = 0;                 // from the eye
    bool visible = false;               // nothing solid between the eye and the head
    int kind = 0;                       // the zombie's behaviour type (10 radiates, 12 throws dirt)
    bool held = false;                  // beating the planks of a window or door: it cannot reach the bot
    game::PlankPlace* place = nullptr;  // the window or door it stands at, if any
};

class AutoPlayAim {
public:
    // Every living zombie of the level, seen from `eye`; the target chosen.
    void Survey(platform::Vec3 eye);
    const std::vector<BotZombie>& zombies() const { return zombies_; }
    const BotZombie* target() const { return target_ >= 0 ? &zombies_[static_cast<size_t>(target_)] : nullptr; }
    // Turns the view so that the weapon's line meets the target's head and
    // says whether to hold fire (or swing) now; without a target, `scan`
    // turns it round slowly.
    bool Aim(platform::TouchControls& controls, platform::CameraLook& look, const platform::Transform& gun, bool melee,
             float meleeReach, bool scan);
    // Forgets the turn still on its way and the target (a new scene, a death).
    void Reset();

private:
    std::vector<BotZombie> zombies_;
    int target_ = -1;
    platform::Ref<game::DamageManager> kept_;  // the last target: kept while it stays a fair choice
    float yawOnTheWay_ = 0;                    // degrees asked for that the view has not turned yet
};

}  // namespace app
