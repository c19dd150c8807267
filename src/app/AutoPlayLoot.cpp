/*
 * Steers the bot to one pickup at a time while the caller reports a pause. Work keeps its target
 * across frames, asks Choose for another once that is gone, and scales the direction from
 * AutoPlayMove into a stick value. Targets given up are skipped until a frame without a pause
 * clears the list.
 */
#include "app/AutoPlayLoot.h"

#include <algorithm>

#include "app/AutoPlayMove.h"
#include "loot/CarDetailLoot.h"
#include "loot/MedicBagLoot.h"
#include "loot/MoneyLoot.h"
#include "loot/WeaponLoot.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace app {
namespace {
constexpr float kLookSeconds = 0.5f;
constexpr float kGiveUpSeconds = 15.0f;
constexpr float kReach = 40.0f;  // metres: pickups farther off are not walked to
constexpr float kWalk = 0.85f;

// The best so far carries over between calls, so successive calls for different types yield one
// overall nearest; bestDistance counts only once best is set.
template <typename T>
void Nearest(Vec3 at, const std::vector<const GameObject*>& skip, GameObject*& best, float& bestDistance) {
    for (T* loot : FindObjectsOfType<T>()) {
        GameObject* o = loot->gameObject();
        if (std::find(skip.begin(), skip.end(), o) != skip.end()) continue;
        const float d = Distance(at, o->transform()->position());
        if (d < kReach && (!best || d < bestDistance)) {
            best = o;
            bestDistance = d;
        }
    }
}
}  // namespace

void AutoPlayLoot::Reset() {
    target_ = nullptr;
    givenUp_.clear();
    walkingFor_ = 0;
}

GameObject* AutoPlayLoot::Choose(Vec3 at) {
    GameObject* best = nullptr;
    float d = 0;
    Nearest<game::MoneyLoot>(at, givenUp_, best, d);
    Nearest<game::MedicBagLoot>(at, givenUp_, best, d);
    Nearest<game::WeaponLoot>(at, givenUp_, best, d);
    Nearest<game::CarDetailLoot>(at, givenUp_, best, d);
    return best;
}

bool AutoPlayLoot::Work(const Transform& body, AutoPlayMove& legs, bool pause, float dt, Vec2& stick) {
    if (!pause) {
        Reset();
        return false;
    }
    GameObject* loot = target_.Get();
    if (loot && !loot->activeInHierarchy()) loot = nullptr;  // picked up
    // Runs down during a walk too: after 3 s it stands at -2.5, so the next choice is immediate.
    lookIn_ -= dt;
    if (!loot && lookIn_ <= 0) {
        lookIn_ = kLookSeconds;
        loot = Choose(body.position());
        walkingFor_ = 0;
    }
    target_ = loot;
    if (!loot) return false;
    walkingFor_ += dt;
    if (walkingFor_ > kGiveUpSeconds) {
        givenUp_.push_back(loot);
        target_ = nullptr;
        return false;
    }
    stick = legs.WalkTo(body, loot->transform()->position(), dt) * kWalk;
    // WalkTo gives exactly zero when there is no path or every corner is within 0.6 m.
    if (stick.x == 0 && stick.y == 0) {
        // At the path's end and not picked up: it lies out of reach.
        givenUp_.push_back(loot);
        target_ = nullptr;
        return false;
    }
    return true;
}

}  // namespace app
