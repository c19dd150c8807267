#include "app/AutoPlaySecrets.h"

#include "loot/LootZone.h"
#include "loot/MedicBagLoot.h"
#include "loot/MoneyLoot.h"
#include "loot/SecretsOpen.h"
#include "loot/SecretsTrigger.h"
#include "loot/WeaponLoot.h"
#include "platform/anim/Animator.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/Button.h"

using namespace platform;

namespace app {
namespace {
constexpr float kLookSeconds = 0.5f;
constexpr float kNotice = 25.0f;       // metres: a lever farther off goes unnoticed
constexpr float kOpenSeconds = 8.0f;   // the lever's sound, the wings swinging, the room filling
constexpr float kWingsSeconds = 1.5f;  // after the wings start, the doorway is clear
constexpr float kHall = 1.3f;          // metres in front of the doorway
constexpr float kRoomReach = 2.5f;     // metres from the room's middle: a pickup lies in the room
constexpr float kPickupReached = 0.3f;
constexpr float kRoomFillsSeconds = 4.0f;  // the last pickup appears by then
constexpr float kPickupsSeconds = 10.0f;
constexpr float kLeverSeconds = 25.0f;  // to get to the lever and see the button

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// Nothing solid between the eye and the lever (trigger volumes and the player do not count).
bool InSight(Vec3 eye, Vec3 lever, std::vector<RaycastHit>& hits) {
    const Vec3 way = lever - eye;
    const float d = way.Length();
    if (d < 1e-3f) return true;
    Physics::RaycastAll(eye, way / d, hits, d - 0.3f);
    for (const RaycastHit& h : hits) {
        const Collider* c = h.collider;
        if (!c || c->isTrigger || c->gameObject()->CompareTag("Player")) continue;
        return false;
    }
    return true;
}

template <typename T>
GameObject* PickupNear(Vec3 at, GameObject* best) {
    for (T* loot : FindObjectsOfType<T>()) {
        GameObject* o = loot->gameObject();
        const float d = Distance(Flat(at), Flat(o->transform()->position()));
        if (d < kRoomReach && (!best || d < Distance(Flat(at), Flat(best->transform()->position())))) best = o;
    }
    return best;
}
}  // namespace

void AutoPlaySecrets::NewLevel() {
    levers_.clear();
    for (game::SecretsTrigger* t : FindObjectsOfType<game::SecretsTrigger>()) levers_.push_back({t, false, false});
    target_ = levers_.size();
    step_ = 0;
    lookIn_ = 0;
    walk_.Reset();
}

void AutoPlaySecrets::Survey(Vec3 eye, float dt) {
    lookIn_ -= dt;
    if (lookIn_ > 0) return;
    lookIn_ = kLookSeconds;
    for (Lever& l : levers_) {
        game::SecretsTrigger* t = l.trigger.Get();
        game::SecretsOpen* door = t ? t->secretOpen.Get() : nullptr;
        if (l.noticed || !door || !door->leverHandle) continue;
        const Vec3 lever = door->leverHandle->transform()->position();
        l.noticed = Distance(eye, lever) < kNotice && InSight(eye, lever, hits_);
    }
}

void AutoPlaySecrets::Finish() {
    if (target_ < levers_.size()) levers_[target_].done = true;
    target_ = levers_.size();
    step_ = 0;
    walk_.Reset();
    pickup_ = nullptr;
}

bool AutoPlaySecrets::Work(const Transform& body, float dt, Vec2& stick) {
    if (target_ >= levers_.size()) {
        for (size_t i = 0; i < levers_.size() && target_ >= levers_.size(); ++i) {
            const game::SecretsTrigger* t = levers_[i].trigger.Get();
            // A room still waiting for its refill has nothing to fetch.
            const game::LootZone* zone = t && t->secretOpen ? t->secretOpen->lootZone.Get() : nullptr;
            if (levers_[i].noticed && !levers_[i].done && zone && !t->secretOpen->isOpened && t->needShow &&
                zone->timerSeconds <= 0)
                target_ = i;
        }
        if (target_ >= levers_.size()) return false;
        step_ = 0;
        seconds_ = 0;
        walk_.Reset();
    }
    game::SecretsTrigger* lever = levers_[target_].trigger.Get();
    if (!lever || !lever->secretOpen) {
        Finish();
        return false;
    }
    return Room(body, *lever, dt, stick);
}

bool AutoPlaySecrets::Room(const Transform& body, game::SecretsTrigger& lever, float dt, Vec2& stick) {
    game::SecretsOpen& door = *lever.secretOpen;
    seconds_ += dt;
    stick = {};
    bool failed = false;
    switch (step_) {
        case 0: {  // to the lever, and the secret button
            if (door.isOpened) {
                step_ = 1;
                seconds_ = 0;
                break;
            }
            const bool there = walk_.IntoZone(body, *lever.gameObject(), dt, stick, failed);
            if (failed || seconds_ > kLeverSeconds) {
                Finish();
                return false;
            }
            if (there)
                if (Button* b = lever.secretButton.Get(); b && b->Click()) {
                    ++opened_;
                    step_ = 1;
                    seconds_ = 0;
                }
            break;
        }
        case 1: {  // the lever's sound, then the wings; the room fills
            const bool wings = !door.secretDoor.empty() && door.secretDoor[0] && door.secretDoor[0]->IsEnabled();
            const game::LootZone* zone = door.lootZone.Get();
            if (!zone || zone->timerSeconds > 0) {
                Finish();
                return false;
            }
            if (!wings || !zone->isLootActive || seconds_ < kWingsSeconds) {
                if (seconds_ > kOpenSeconds) Finish();  // a room still waiting for its refill: nothing to fetch
                return seconds_ <= kOpenSeconds;
            }
            const Transform* wingsAt = door.secretDoor[0]->transform()->parent();
            doorway_ = wingsAt ? wingsAt->position() : door.transform()->position();
            room_ = zone->transform()->position();
            const Vec3 out = Flat(doorway_ - room_).Normalized();
            hall_ = doorway_ + out * kHall;
            step_ = 2;
            seconds_ = 0;
            walk_.Reset();
            [[fallthrough]];
        }
        case 2:  // in through the doorway
            if (walk_.Through(body, hall_, doorway_, room_, dt, stick, failed)) {
                step_ = 3;
                seconds_ = 0;
                walk_.Reset();
            } else if (failed) {
                step_ = 4;
                walk_.Reset();
            }
            break;
        case 3: {  // over each pickup in the room
            GameObject* p = pickup_.Get();
            if (!p || !p->activeInHierarchy()) {
                p = PickupNear<game::MoneyLoot>(room_, nullptr);
                p = PickupNear<game::MedicBagLoot>(room_, p);
                p = PickupNear<game::WeaponLoot>(room_, p);
                pickup_ = p;
            }
            const Vec3 to = p ? Flat(p->transform()->position() - body.position()) : Vec3{};
            // The room fills one pickup after another: the bot waits for the
            // last before it leaves.
            if ((!p && seconds_ > kRoomFillsSeconds) || seconds_ > kPickupsSeconds) {
                step_ = 4;
                walk_.Reset();
            } else if (!p) {
                stick = StickAlong(body, Flat(room_ - body.position()), 0.6f) *
                        (Distance(Flat(room_), Flat(body.position())) > kPickupReached ? 1.0f : 0.0f);
            } else if (to.Length() > kPickupReached) {
                stick = StickAlong(body, to, 0.6f);
            }
            break;
        }
        default:  // out again
            if (walk_.Through(body, body.position(), doorway_, hall_, dt, stick, failed) || failed) {
                Finish();
                return false;
            }
            break;
    }
    return true;
}

}  // namespace app
