#include "app/AutoPlayPost.h"

#include <cmath>
#include <string>

#include "barricades/PlankPlace.h"
#include "combat/ArmControllerScript.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace app {
namespace {
constexpr float kSameLevel = 40.0f;   // metres: plank places this near the bot belong to its level
constexpr float kGrid = 0.75f;        // metres between the spots tried for the post
constexpr float kOnMesh = 0.3f;       // a spot this far off the navmesh is inside furniture
constexpr float kEye = 1.6f;          // metres above the floor
constexpr float kFromMiddle = 0.15f;  // of a sight: each metre from the middle of the openings costs this
constexpr float kClearance = 1.0f;    // metres of open floor around the post
constexpr float kFiringDepth = 2.5f;  // metres into the hall from the wall
constexpr int kBulletMask = game::ArmControllerScript::playerLayerMask;
constexpr float kAround[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Open floor all round `at`, up to `probe` metres.
bool Clear(Vec3 at, float probe) {
    for (const auto& d : kAround) {
        NavMeshHit hit;
        if (NavMesh::Raycast(at, at + Vec3{d[0], 0, d[1]} * probe, hit)) return false;
    }
    return true;
}
}  // namespace

Vec3 AutoPlayPost::StandingSpot(const game::PlankPlace& place) {
    // The opening's marker holds the place and, beside it, the spot a player nails from.
    const Transform* self = place.transform();
    if (const Transform* marker = self->parent()) {
        const std::string& name = place.gameObject()->name;
        const std::string opening = name.substr(name.find('_') + 1);
        if (GameObject* stand = marker->gameObject()->FindChild("PlankStand_" + opening))
            return stand->transform()->position();
    }
    return self->position();
}

Vec3 AutoPlayPost::FiringSpot(const game::PlankPlace& place) {
    const Vec3 stand = StandingSpot(place);
    const Transform* marker = place.transform()->parent();
    if (!marker) return stand;
    // The marker faces out of the hall; the nailing spot is 1 m inside the wall.
    Vec3 inward = marker->forward() * -1.0f;
    inward.y = 0;
    if (inward.SqrLength() < 1e-4f) return stand;
    Vec3 spot = stand + inward.Normalized() * (kFiringDepth - 1.0f);
    Vec3 onMesh;
    return NavMesh::SamplePosition(spot, 1.0f, onMesh) ? onMesh : stand;
}

void AutoPlayPost::Update(int level, Vec3 at) {
    if (level == level_) return;
    level_ = level;
    post_ = at;
    std::vector<Vec3> openings, stands;
    for (game::PlankPlace* p : FindObjectsOfType<game::PlankPlace>()) {
        const Vec3 stand = StandingSpot(*p);
        if (Distance(stand, at) > kSameLevel) continue;
        stands.push_back(stand);
        openings.push_back(p->transform()->parent() ? p->transform()->parent()->position()
                                                    : p->transform()->position());
    }
    if (stands.empty()) return;
    Vec3 middle, lo = stands[0], hi = stands[0];
    for (const Vec3& s : stands) {
        middle += s;
        lo = {std::fmin(lo.x, s.x), std::fmin(lo.y, s.y), std::fmin(lo.z, s.z)};
        hi = {std::fmax(hi.x, s.x), std::fmax(hi.y, s.y), std::fmax(hi.z, s.z)};
    }
    middle = middle / static_cast<float>(stands.size());
    const float floor = middle.y;
    // Every spot of a grid over the hall: the openings in sight from there
    // (through the gaps between the planks), less a little for the way from the middle.
    float best = -1e9f;
    for (float x = lo.x; x <= hi.x; x += kGrid) {
        for (float z = lo.z; z <= hi.z; z += kGrid) {
            Vec3 spot;
            if (!NavMesh::SamplePosition({x, floor, z}, kOnMesh, spot) || !Clear(spot, kClearance)) continue;
            float score = -kFromMiddle * Flat(spot, middle);
            for (const Vec3& o : openings) {
                const Vec3 window{o.x, spot.y + kEye, o.z};  // a zombie's head, past the upper planks
                if (!Physics::Linecast(spot + Vec3{0, kEye, 0}, window, kBulletMask)) score += 1;
            }
            if (score > best) {
                best = score;
                post_ = spot;
            }
        }
    }
}

}  // namespace app
