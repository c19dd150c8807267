#include "app/AutoPlayAim.h"

#include <cmath>

#include "combat/ArmControllerScript.h"
#include "combat/DamageManager.h"
#include "combat/SmartZombieAI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/CameraLook.h"
#include "platform/input/TouchControls.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace app {
namespace {
constexpr float kReach = 80.0f;      // metres: zombies farther off are not hunted
constexpr float kClose = 4.0f;       // metres: a zombie this near is shot first, seen or not
constexpr float kKeepTarget = 2.0f;  // metres: another zombie must be this much nearer to take over
constexpr float kRadiates = 16.0f;   // metres: a radiating zombie this near hurts through walls
constexpr int kRadiationKind = 10;
constexpr float kScanSpeed = 90.0f;    // degrees per second the view turns looking round
constexpr float kPointBlank = 2.5f;    // metres: this near, a body shot is worth the bullet
constexpr float kHeadCentre = 0.07f;   // metres: a head shot waits until the line is this near the middle
constexpr float kLeadSeconds = 0.07f;  // aim where the head will be when the view gets there
constexpr float kMaxTurn = 8.0f;       // degrees per frame a quick thumb turns at most
constexpr float kHeadHeight = 1.6f;    // a zombie without a head capsule is aimed at here
constexpr float kMeleeCone = 20.0f;    // degrees: a swing hits what is roughly in front
constexpr int kBulletMask = game::ArmControllerScript::playerLayerMask;

float Yaw(Vec3 v) { return std::atan2(v.x, v.z) * kRad2Deg; }
float Pitch(Vec3 v) { return std::atan2(v.y, std::hypot(v.x, v.z)) * kRad2Deg; }
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }
Vec3 Direction(float yaw, float pitch) {
    const float y = yaw * kDeg2Rad, p = pitch * kDeg2Rad;
    return {std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y)};
}

Vec3 HeadCentre(GameObject* body) {
    if (GameObject* head = body->FindChild("Head"))
        if (auto* capsule = head->GetComponent<CapsuleCollider>())
            return head->transform()->TransformPoint(capsule->center);
    return body->transform()->position() + Vec3{0, kHeadHeight, 0};
}

// The health component a collider belongs to, while its zombie still lives.
game::DamageManager* LivingZombieOf(const Collider* collider) {
    auto* health = collider ? collider->GetComponentInParent<game::DamageManager>() : nullptr;
    return health && !health->isPlayer && !health->isDead && health->currentHP > 0 ? health : nullptr;
}

bool Sees(Vec3 eye, const BotZombie& z) {
    RaycastHit hit;
    return !Physics::Linecast(eye, z.head, hit, kBulletMask) || LivingZombieOf(hit.collider) == z.health;
}
}  // namespace

void AutoPlayAim::Reset() {
    zombies_.clear();
    target_ = -1;
    kept_ = nullptr;
    yawOnTheWay_ = 0;
}

void AutoPlayAim::Survey(Vec3 eye) {
    zombies_.clear();
    target_ = -1;
    for (game::DamageManager* health : game::DamageManager::Awakened()) {
        if (!health || health->isPlayer || health->isDead || health->currentHP <= 0) continue;
        GameObject* body = health->gameObject();
        if (!body->activeInHierarchy()) continue;
        BotZombie z;
        z.body = body;
        z.health = health;
        z.head = HeadCentre(body);
        z.distance = Distance(eye, z.head);
        if (z.distance > kReach) continue;
        if (auto* agent = body->GetComponent<NavMeshAgent>()) z.velocity = agent->velocity();
        if (auto* ai = body->GetComponent<game::SmartZombieAI>()) {
            z.kind = ai->zombieType;
            z.held = !ai->isPlayerHit;
            z.place = ai->needCheckPlank || z.held ? ai->plankPlace.Get() : nullptr;
        }
        z.visible = Sees(eye, z);
        zombies_.push_back(z);
    }
    // A zombie at arm's length first (one held behind planks cannot strike),
    // then one in sight (a radiating one near enough to hurt through the
    // walls before the others; one held at a window out of sight too: the
    // bot goes to where it can see it), then one out of sight (a radiating
    // one first), the nearest first; the current
    // one keeps its place unless another is clearly nearer, so the view does not flick.
    float best = 0;
    for (size_t i = 0; i < zombies_.size(); ++i) {
        const BotZombie& z = zombies_[i];
        const bool radiates = z.kind == kRadiationKind && z.distance < kRadiates;
        const float rank = z.distance < kClose && !z.held ? 0.0f
                           : z.visible                    ? (radiates ? 20.0f : 100.0f)
                           : radiates && z.place          ? 30.0f
                           : radiates                     ? 150.0f
                                                          : 200.0f;
        float score = z.distance + rank;
        if (z.health == kept_.Get()) score -= kKeepTarget;
        if (target_ < 0 || score < best) {
            best = score;
            target_ = static_cast<int>(i);
        }
    }
    kept_ = target_ >= 0 ? zombies_[static_cast<size_t>(target_)].health : nullptr;
}

bool AutoPlayAim::Aim(TouchControls& controls, CameraLook& look, const Transform& gun, bool melee, float meleeReach,
                      bool scan) {
    // The view follows the look input smoothly: part of what was asked for
    // is still on its way. Pitch shows it (target minus tilt); yaw is tracked here.
    const float dt = Time::deltaTime();
    const float sensitivity = look.sensitivity;
    const Vec2 arriving = controls.lookDelta() * sensitivity;  // this frame's, not turned yet
    const float follow = look.smoothing > 0 ? Clamp01(look.smoothing * dt) : 1.0f;
    const float yawPending = yawOnTheWay_ + arriving.x;
    const float pitchPending = look.mouseY + look.pitch() + arriving.y;
    yawOnTheWay_ = yawPending * (1 - follow);

    const BotZombie* t = target();
    if (std::fabs(sensitivity) < 1e-4f) return false;
    if (!t) {
        // Nothing alive in the level while the wave goes on: the bot looks
        // round, level, as a player would (the dead lying in view stay until
        // nobody looks at them, and the pools they belong to wait for them).
        if (scan) controls.AddLook(Vec2{kScanSpeed * dt, -pitchPending * follow} / sensitivity);
        return false;
    }
    // A bullet leaves the gun along the gun's own (swaying) line, and a swing
    // sweeps the blade along it too, so that line is what has to meet the
    // head (three times the harm of a body blow).
    const Vec3 point = t->head + t->velocity * kLeadSeconds;
    const Vec3 from = gun.position();
    const Vec3 facing = gun.forward();
    const Vec3 to = point - from;
    const float yaw = Clamp(Wrapped(Yaw(to) - Yaw(facing)) - yawPending, -kMaxTurn, kMaxTurn);
    const float pitch = Clamp(Pitch(to) - Pitch(facing) - pitchPending, -kMaxTurn, kMaxTurn);
    controls.AddLook(Vec2{yaw, pitch} / sensitivity);

    if (melee) {
        const Vec3 flat{to.x, 0, to.z};
        return flat.Length() < meleeReach && Angle(Vec3{facing.x, 0, facing.z}, flat) < kMeleeCone;
    }
    // The gun fires later this frame, after the view has turned by its share
    // of what is still on the way: judge that line. The zombies stand then
    // where their transforms are now (they walk on only after the shot).
    const Vec3 shot = Direction(Yaw(facing) + yawPending * follow, Pitch(facing) + pitchPending * follow);
    const Vec3 toHead = t->head - from;
    const float along = Dot(toHead, shot);
    RaycastHit hit;
    const bool struck = Physics::Raycast(from, shot, hit, kReach, kBulletMask);
    game::DamageManager* zombie = struck ? LivingZombieOf(hit.collider) : nullptr;
    // Heads take triple damage; the bullet strays a little from the line, so
    // the nearer the middle, the surer. Nothing solid may stand in between.
    if (t->visible && along > 0 && Cross(toHead, shot).Length() < kHeadCentre &&
        (!struck || zombie || hit.distance > along))
        return true;
    // A body is worth a bullet only up close, or when the target's head is out of sight.
    return zombie && (hit.distance < kPointBlank || (zombie == t->health && !t->visible));
}

}  // namespace app
