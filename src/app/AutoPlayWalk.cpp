/*
 * Steers the bot on foot, one stick value per frame, into a trigger zone or through a doorway. A
 * zone walk picks a reachable spot once, then follows navmesh corners to it; a doorway walk uses
 * the navmesh up to the near side and two straight legs beyond. Both share the timers and the
 * corner list, so one object serves one walk at a time. Entering a different zone resets that
 * state by itself, but a new doorway needs Reset() first, or it carries on with the old leg and
 * elapsed time.
 */
#include "app/AutoPlayWalk.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"

using namespace platform;

namespace app {
namespace {
constexpr float kInset = 0.7f;      // metres a spot keeps from the zone's sides
constexpr float kSnap = 0.5f;       // metres a spot may move onto the navmesh
constexpr float kSameFloor = 0.6f;  // metres a spot may lie above or below the zone's floor
constexpr float kSpotReached = 0.25f;
constexpr float kLegReached = 0.35f;  // metres: a straight leg's end
constexpr float kBeforeReached = 0.7f;
constexpr float kStraightStick = 0.6f;  // a careful walk through a doorway
constexpr float kStuckSeconds = 3.0f;
constexpr float kRepathSeconds = 1.0f;
constexpr float kCornerReached = 0.5f;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

// Projects the flat direction onto the body's right and forward axes. A body facing +x has right =
// (0, 0, -1), so a way of (0, 0, -1) gives the stick (speed, 0), a pure strafe. A way with almost
// no flat length gives a zero stick.
Vec2 StickAlong(const Transform& body, Vec3 way, float speed) {
    way = Flat(way);
    if (way.SqrLength() < 1e-8f) return {};
    way = way.Normalized();
    Vec3 forward = Flat(body.forward()).Normalized();
    // A body looking straight up or down has no flat heading, so world forward stands in.
    if (forward.SqrLength() < 0.5f) forward = Vec3::Forward();
    const Vec3 right{forward.z, 0, -forward.x};
    return Vec2{Dot(way, right), Dot(way, forward)} * speed;
}

bool InsideZone(const Transform& body, const GameObject& zone, float slack) {
    const auto* box = zone.GetComponent<BoxCollider>();
    if (!box) return false;
    const Vec3 local = zone.transform()->InverseTransformPoint(body.position()) - box->center;
    const Vec3 scale = zone.transform()->lossyScale();
    const auto within = [slack](float v, float half, float s) {
        return std::fabs(v) * std::fabs(s) <= half * std::fabs(s) + slack;
    };
    // Offsets are scaled to metres before the slack is added: a half size of 1 at scale 3 with
    // slack 0.45 reaches 3.45 m from the centre. The extra 0.5 in height is in the zone's local
    // units.
    return within(local.x, box->size.x / 2, scale.x) && within(local.y, box->size.y / 2 + 0.5f, scale.y) &&
           within(local.z, box->size.z / 2, scale.z);
}

void AutoPlayWalk::Reset() {
    zone_ = nullptr;
    spotFound_ = false;
    leg_ = 0;
    seconds_ = stuckFor_ = bestLeft_ = repathIn_ = 0;
    corners_.clear();
    next_ = 0;
}

Vec2 AutoPlayWalk::Path(const Transform& body, Vec3 goal, float dt) {
    const Vec3 at = body.position();
    repathIn_ -= dt;
    // Reset() zeroes the timer, so the first call after it always plans a path.
    if (repathIn_ <= 0 || Distance(goal, pathGoal_) > 0.1f) {
        repathIn_ = kRepathSeconds;
        pathGoal_ = goal;
        if (!NavMesh::CalculatePath(at, goal, corners_)) corners_.clear();
        next_ = corners_.size() > 1 ? 1 : 0;
    }
    // A zero stick means no path as well as arrival; both callers then go on in a straight line.
    if (corners_.empty()) return {};
    // Corners once reached are behind: the next one ahead is walked to.
    while (next_ + 1 < corners_.size() && Distance(Flat(corners_[next_]), Flat(at)) < kCornerReached) ++next_;
    const Vec3 to = Flat(corners_[next_] - at);
    if (next_ + 1 == corners_.size() && to.Length() < kSpotReached) return {};
    return StickAlong(body, to, 1.0f);
}

bool AutoPlayWalk::FindSpot(const Transform& body, const GameObject& zone) {
    const auto* box = zone.GetComponent<BoxCollider>();
    if (!box) return false;
    const Transform& t = *zone.transform();
    const Vec3 scale = t.lossyScale();
    const float hx = box->size.x / 2, hz = box->size.z / 2;
    // The inset is metres and the box is local, hence the division: half size 2 at scale 2 leaves
    // 2 - 0.35 = 1.65. A side under 1.4 m long clamps to 0, which puts the spots on the centre
    // line.
    const float ux = std::max(0.0f, hx - kInset / std::max(std::fabs(scale.x), 1e-3f));
    const float uz = std::max(0.0f, hz - kInset / std::max(std::fabs(scale.z), 1e-3f));
    const float floorY = box->center.y - box->size.y / 2;
    const float floorWorld = t.TransformPoint({box->center.x, floorY, box->center.z}).y;
    // The middle first, then the middles of the sides, then the corners, each
    // tried nearest to the body first within its ring.
    std::array<Vec3, 13> spots{};
    const float fx[] = {0, 1, -1, 0, 0, 0.5f, -0.5f, 0, 0, 1, 1, -1, -1};
    const float fz[] = {0, 0, 0, 1, -1, 0, 0, 0.5f, -0.5f, 1, -1, 1, -1};
    for (size_t i = 0; i < spots.size(); ++i)
        spots[i] = t.TransformPoint({box->center.x + fx[i] * ux, floorY + 0.1f, box->center.z + fz[i] * uz});
    const Vec3 at = body.position();
    // Only the middle keeps its place; the other twelve are sorted together by flat distance.
    std::stable_sort(spots.begin() + 1, spots.end(),
                     [at](Vec3 a, Vec3 b) { return Distance(Flat(a), Flat(at)) < Distance(Flat(b), Flat(at)); });
    for (const Vec3& spot : spots) {
        Vec3 onMesh;
        if (!NavMesh::SamplePosition(spot, kSnap, onMesh) || std::fabs(onMesh.y - floorWorld) > kSameFloor) continue;
        const Vec3 local = t.InverseTransformPoint(onMesh) - box->center;
        // Snapping to the navmesh can carry a spot out of the box.
        if (std::fabs(local.x) > hx || std::fabs(local.z) > hz) continue;
        // A path that stops short of the spot does not count as reaching it.
        if (!NavMesh::CalculatePath(at, onMesh, corners_) || corners_.empty() ||
            Distance(Flat(corners_.back()), Flat(onMesh)) > kSpotReached)
            continue;
        spot_ = onMesh;
        return spotFound_ = true;
    }
    return false;
}

bool AutoPlayWalk::IntoZone(const Transform& body, GameObject& zone, float dt, Vec2& stick, bool& failed,
                            float patience) {
    if (zone_.Get() != &zone) {
        Reset();
        zone_ = &zone;
    }
    seconds_ += dt;
    stick = {};
    if (!spotFound_ && !FindSpot(body, zone)) {
        failed = true;
        return false;
    }
    const Vec3 to = Flat(spot_ - body.position());
    if (to.Length() > kSpotReached) {
        stick = Path(body, spot_, dt);
        // The path may end a little off the spot, and Path() stops just before that end.
        if (stick.x == 0 && stick.y == 0) stick = StickAlong(body, to, kStraightStick);  // the last bit
    }
    // Checked before the time limit, so arriving on the last frame still succeeds.
    if (InsideZone(body, zone)) return true;
    if (seconds_ > patience) failed = true;
    return false;
}

bool AutoPlayWalk::Straight(const Transform& body, Vec3 goal, float dt, Vec2& stick) {
    const Vec3 to = Flat(goal - body.position());
    const float left = to.Length();
    if (left <= kLegReached) {
        stick = {};
        return true;
    }
    // Zero marks a fresh leg, so the count starts at dt. Only a gain of over 5 cm counts as
    // progress: from a best of 2.00 m, 1.97 m still adds to the stuck time, 1.94 m restarts it.
    if (stuckFor_ == 0 || left < bestLeft_ - 0.05f) {
        bestLeft_ = left;
        stuckFor_ = dt;
    } else {
        stuckFor_ += dt;
    }
    stick = StickAlong(body, to, kStraightStick);
    return false;
}

bool AutoPlayWalk::Through(const Transform& body, Vec3 before, Vec3 middle, Vec3 after, float dt, Vec2& stick,
                           bool& failed, float patience) {
    seconds_ += dt;
    stick = {};
    if (seconds_ > patience) {
        failed = true;
        return false;
    }
    if (leg_ == 0) {
        if (Distance(Flat(before), Flat(body.position())) > kBeforeReached) {
            stick = Path(body, before, dt);
            if (stick.x != 0 || stick.y != 0) return false;
        }
        leg_ = 1;
        stuckFor_ = 0;
    }
    if (leg_ == 1) {
        if (!Straight(body, middle, dt, stick)) {
            if (stuckFor_ > kStuckSeconds) failed = true;
            return false;
        }
        leg_ = 2;
        // Makes the next leg measure its own best distance; against the few centimetres left of
        // this one it would seem stuck from the start.
        stuckFor_ = 0;
    }
    if (!Straight(body, after, dt, stick)) {
        if (stuckFor_ > kStuckSeconds) failed = true;
        return false;
    }
    return true;
}

}  // namespace app
