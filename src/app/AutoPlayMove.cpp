#include "app/AutoPlayMove.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AutoPlayPost.h"
#include "barricades/PlankPlace.h"
#include "combat/ArmControllerScript.h"
#include "combat/DamageManager.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace app {
namespace {
constexpr float kKeepAway = 7.0f;      // metres: a nearer zombie is backed away from
constexpr float kSameFloor = 2.0f;     // metres up or down: a zombie on another floor is no threat
constexpr float kProbe = 1.5f;         // metres of open navmesh a way back needs
constexpr float kWalk = 0.85f;         // stick: a full walk (past 0.9 runs, and a running gun does not fire)
constexpr float kSidestepNear = 5.5f;  // metres: sidesteps while the target is this far …
constexpr float kSidestepFar = 12.0f;  // … up to this far
constexpr float kSidestepStick = 0.45f;
constexpr float kSidestepSeconds = 1.6f;
constexpr float kSidestepRoom = 1.0f;
constexpr float kFar = 25.0f;            // metres: a target this far is walked toward even in sight
constexpr float kUnseenSeconds = 10.0f;  // then a hidden target is gone after
constexpr float kRepathSeconds = 0.5f;
constexpr float kCornerReached = 0.6f;
constexpr float kGoalMoved = 1.0f;  // metres: a goal that moved this far gets a new path
// A zombie strikes once the bot is within 2 m of it; the machete's blade
// reaches a little farther than that. The bot holds the zombie between these.
constexpr float kMeleeNear = 2.1f;  // metres: nearer, it steps back
constexpr float kMeleeFar = 2.3f;   // metres: farther, it steps in
constexpr float kAtSpot = 0.5f;     // metres from a spot: there
constexpr float kTurns[] = {0, 30, -30, 60, -60, 90, -90, 120, -120, 150, -150, 180};

constexpr float kSameHall = 40.0f;                           // metres: the doors of the bot's level are this near
constexpr float kOutOfDoor = 1.5f;                           // metres beyond a doorway: outside
constexpr float kCheckHeights[] = {0.2f, 0.5f, 0.9f, 1.4f};  // above the path: a sill, planks, a lintel
constexpr int kSolid = game::ArmControllerScript::playerLayerMask;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// A zombie's path may go through a window (over its sill, or where its
// planks broke and were nailed again): a player cannot. Bodies on the way do
// not count, living or dead.
bool Passable(const std::vector<Vec3>& corners) {
    for (size_t i = 1; i < corners.size(); ++i)
        for (float h : kCheckHeights) {
            RaycastHit hit;
            const Vec3 up{0, h, 0};
            if (Physics::Linecast(corners[i - 1] + up, corners[i] + up, hit, kSolid) &&
                !(hit.collider && hit.collider->GetComponentInParent<game::DamageManager>()))
                return false;
        }
    return true;
}
Vec3 Turned(Vec3 v, float degrees) { return Quat::AngleAxis(degrees, Vec3::Up()) * v; }

// Open navmesh along `direction` from `at`, up to `probe` metres.
float Room(Vec3 at, Vec3 direction, float probe) {
    NavMeshHit hit;
    return NavMesh::Raycast(at, at + direction * probe, hit) ? hit.distance : probe;
}
}  // namespace

void AutoPlayMove::Reset() {
    corners_.clear();
    nextCorner_ = 0;
    repathIn_ = unseenFor_ = sidestepFor_ = 0;
    sidestepSign_ = 1;
}

Vec2 AutoPlayMove::Stick(const Transform& body, const std::vector<BotZombie>& zombies, const BotZombie* target,
                         bool melee, bool swinging, const Vec3* post, float dt) {
    const Vec3 at = body.position();
    // Zombies within reach push the bot back, the nearer the harder; one
    // beating the planks of a window cannot get at it.
    Vec3 away;
    float nearest = 1e9f;
    for (const BotZombie& z : zombies) {
        nearest = std::min(nearest, z.distance);
        if (z.held) continue;
        const Vec3 zombieAt = z.body->transform()->position();
        const Vec3 offset = Flat(at - zombieAt);
        const float d = offset.Length();
        if (d < kKeepAway && d > 1e-3f && std::fabs(at.y - zombieAt.y) < kSameFloor)
            away += offset * ((kKeepAway - d) / (kKeepAway * d));
    }
    unseenFor_ = target && !target->visible ? unseenFor_ + dt : 0.0f;

    Vec3 way;
    float speed = kWalk;
    if (target && melee && !target->held) {
        way = Melee(at, *target, swinging, dt);
    } else if (away.SqrLength() > 1e-6f && !melee) {
        way = Retreat(at, away.Normalized());
    } else if (target) {
        const Vec3 goal = target->body->transform()->position();
        const float d = Flat(goal - at).Length();
        if (!target->visible && target->place && !melee) {
            way = GoTo(at, AutoPlayPost::FiringSpot(*target->place), dt);
        } else if (unseenFor_ > kUnseenSeconds || nearest > kFar) {
            way = PathTo(at, goal, dt);
        } else if (target->visible && !melee && d > kSidestepNear && d < kSidestepFar) {
            way = Sidestep(at, goal - at, dt);
            speed = kSidestepStick;
        }
    }
    if (way.SqrLength() < 1e-6f && post) way = GoTo(at, *post, dt);
    if (way.SqrLength() < 1e-6f) {
        repathIn_ = 0;  // a later walk starts from a fresh path
        return {};
    }
    Vec3 forward = Flat(body.forward()).Normalized();
    if (forward.SqrLength() < 0.5f) forward = Vec3::Forward();
    const Vec3 right{forward.z, 0, -forward.x};
    return Vec2{Dot(way, right), Dot(way, forward)} * speed;
}

Vec2 AutoPlayMove::WalkTo(const Transform& body, Vec3 goal, float dt) {
    const Vec3 way = PathTo(body.position(), goal, dt);
    if (way.SqrLength() < 1e-6f) return {};
    Vec3 forward = Flat(body.forward()).Normalized();
    if (forward.SqrLength() < 0.5f) forward = Vec3::Forward();
    const Vec3 right{forward.z, 0, -forward.x};
    return Vec2{Dot(way, right), Dot(way, forward)};
}

Vec3 AutoPlayMove::GoTo(Vec3 at, Vec3 spot, float dt) {
    if (Flat(spot - at).Length() < kAtSpot) return {};
    return PathTo(at, spot, dt);
}

Vec3 AutoPlayMove::Melee(Vec3 at, const BotZombie& target, bool swinging, float dt) {
    const Vec3 goal = target.body->transform()->position();
    const Vec3 back = Flat(at - goal);
    const float d = back.Length();
    if (d < 1e-3f) return {};
    if (d < kMeleeNear || (swinging && d < kMeleeFar)) return Retreat(at, back / d);
    if (d > kMeleeFar) return PathTo(at, goal, dt);
    return {};
}

Vec3 AutoPlayMove::Retreat(Vec3 at, Vec3 away) const {
    // Straight back if the floor goes on that way, else the way nearest to it
    // that does; boxed in, the way with the most room.
    Vec3 best = away;
    float bestRoom = -1;
    for (float turn : kTurns) {
        const Vec3 way = Turned(away, turn);
        const float room = Room(at, way, kProbe);
        if (room >= kProbe - 1e-3f) return way;
        if (room > bestRoom) {
            bestRoom = room;
            best = way;
        }
    }
    return best;
}

Vec3 AutoPlayMove::Sidestep(Vec3 at, Vec3 toTarget, float dt) {
    sidestepFor_ -= dt;
    if (sidestepFor_ <= 0) {
        sidestepSign_ = -sidestepSign_;
        sidestepFor_ = kSidestepSeconds;
    }
    const Vec3 side = Flat(Turned(toTarget, 90)).Normalized();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (Room(at, side * sidestepSign_, kSidestepRoom) >= kSidestepRoom - 1e-3f) return side * sidestepSign_;
        sidestepSign_ = -sidestepSign_;  // a wall that side: the other one
        sidestepFor_ = kSidestepSeconds;
    }
    return {};
}

void AutoPlayMove::OutOfDoors(Vec3 at) {
    // The way out through the nearest door the bot can walk (its planks
    // down); from outside the next path goes on over open ground.
    float best = 0;
    bool found = false;
    for (game::PlankPlace* p : FindObjectsOfType<game::PlankPlace>()) {
        const Transform* marker = p->transform()->parent();
        if (!marker || marker->gameObject()->name.find("Entrance") == std::string::npos) continue;
        const Vec3 door = marker->position();
        if (Distance(door, at) > kSameHall) continue;
        Vec3 out = Flat(marker->forward());
        if (out.SqrLength() < 1e-4f) continue;
        Vec3 beyond = door + out.Normalized() * kOutOfDoor;
        if (!NavMesh::SamplePosition(beyond, 1.0f, beyond) || !NavMesh::CalculatePath(at, beyond, doorPath_) ||
            !Passable(doorPath_))
            continue;
        const float d = Flat(door - at).Length();
        if (!found || d < best) {
            best = d;
            found = true;
            corners_.swap(doorPath_);
        }
    }
    if (!found) corners_.clear();  // no way out: it waits inside
}

Vec3 AutoPlayMove::PathTo(Vec3 at, Vec3 goal, float dt) {
    // A path is worked out again now and then, and at once for another goal.
    repathIn_ -= dt;
    if (repathIn_ <= 0 || Flat(goal - pathGoal_).Length() > kGoalMoved) {
        repathIn_ = kRepathSeconds;
        pathGoal_ = goal;
        if (!NavMesh::CalculatePath(at, goal, corners_)) corners_.clear();
        if (!corners_.empty() && !Passable(corners_)) OutOfDoors(at);
        nextCorner_ = 1;  // the first corner is where the walk starts
    }
    // Corners reached are passed for good: a corner behind is never walked back to.
    while (nextCorner_ < corners_.size() && Flat(corners_[nextCorner_] - at).Length() < kCornerReached) ++nextCorner_;
    if (nextCorner_ >= corners_.size()) return {};
    return Flat(corners_[nextCorner_] - at).Normalized();
}

}  // namespace app
