#include "app/AutoPlayNail.h"

#include <algorithm>
#include <string>

#include "app/AutoPlayMove.h"
#include "app/AutoPlayPost.h"
#include "barricades/PlankPlace.h"
#include "barricades/PlankZombie.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPaths.h"
#include "platform/ui/Button.h"

using namespace platform;

namespace app {
namespace {
constexpr float kLookSeconds = 0.5f;
constexpr float kGiveUpSeconds = 20.0f;  // a window not reached in this long is left alone
constexpr float kAtSpot = 0.75f;         // metres from the standing spot: there (a path ends 0.6 m short)
constexpr float kWalk = 0.85f;

EMBERLINE_REQUIRE(kBotNeedsNailButton, "GameScene", Object, "NailButton", "AutoPlay");

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

void AutoPlayNail::Reset() {
    target_ = nullptr;
    walkingFor_ = 0;
    nailedBefore_ = -1;
    unreachable_.clear();
}

int AutoPlayNail::TakeNailed() {
    const int n = nailed_;
    nailed_ = 0;
    return n;
}

int AutoPlayNail::Nailed(const game::PlankPlace& place) {
    int n = 0;
    for (const auto& slot : place.plankPlaces) n += slot.onPlace ? 1 : 0;
    return n;
}

game::PlankPlace* AutoPlayNail::Choose(Vec3 at) {
    game::PlankPlace* best = nullptr;
    float bestDistance = 0;
    const std::vector<game::PlankPlace*> places = FindObjectsOfType<game::PlankPlace>();
    // The windows zombies use first; any window while none has been seen in use.
    const bool anyUsedHere = std::any_of(places.begin(), places.end(), [&](const game::PlankPlace* p) {
        return Contains(used_, p->placeIndex) && p->CheckNeedPlank() >= 0 && !Contains(unreachable_, p->placeIndex);
    });
    for (game::PlankPlace* p : places) {
        if (p->CheckNeedPlank() < 0 || Contains(unreachable_, p->placeIndex)) continue;
        if (anyUsedHere && !Contains(used_, p->placeIndex)) continue;
        const float d = Distance(at, AutoPlayPost::StandingSpot(*p));
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

bool AutoPlayNail::Work(const Transform& body, AutoPlayMove& legs, bool calm, float dt, Vec2& stick) {
    lookIn_ -= dt;
    const bool look = lookIn_ <= 0;
    if (look) {
        lookIn_ = kLookSeconds;
        for (game::PlankZombie* zone : FindObjectsOfType<game::PlankZombie>())
            if (zone->zombieAI && zone->plankPlace && !Contains(used_, zone->plankPlace->placeIndex))
                used_.push_back(zone->plankPlace->placeIndex);
        if (!nailButton_)
            if (GameObject* b = FindAnyByName("NailButton")) nailButton_ = b->GetComponent<Button>();
    }

    game::PlankPlace* place = target_.Get();
    // A plank in flight is lost if the bot walks off: it stands until it locks in.
    if (place && place->placing) {
        stick = {};
        return true;
    }
    if (place && nailedBefore_ >= 0) {
        if (Nailed(*place) > nailedBefore_) ++nailed_;
        nailedBefore_ = -1;
    }
    if (!calm) {
        target_ = nullptr;
        walkingFor_ = 0;
        return false;
    }
    if (place && (place->CheckNeedPlank() < 0 || !place->IsActiveAndEnabled())) place = nullptr;
    if (!place && look) {
        place = Choose(body.position());
        walkingFor_ = 0;
    }
    target_ = place;
    if (!place) return false;

    // In the zone, a slot free: the nail button shows. It is tapped from the
    // spot in front of the opening, never from inside it (the plank would
    // shut the bot in between the jambs).
    const Vec3 spot = AutoPlayPost::StandingSpot(*place);
    const bool there = Distance(Vec3{body.position().x, 0, body.position().z}, Vec3{spot.x, 0, spot.z}) < kAtSpot;
    if (place->needPlacing && there) {
        stick = {};
        if (Button* button = nailButton_.Get(); button && button->Click()) nailedBefore_ = Nailed(*place);
        return true;
    }
    walkingFor_ += dt;
    if (walkingFor_ > kGiveUpSeconds) {
        unreachable_.push_back(place->placeIndex);
        target_ = nullptr;
        return false;
    }
    if (there) {
        stick = {};
        return true;
    }
    stick = legs.WalkTo(body, spot, dt) * kWalk;
    return true;
}

}  // namespace app
