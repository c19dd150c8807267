/*
 * Moves agents over navmeshes with Detour crowds and answers path, nearest-point and ray queries
 * on the same meshes. AddMesh turns tile bytes into a mesh with its own query object and crowd; an
 * agent that joins takes a slot in the crowd of the nearest mesh, or waits as a member until one
 * is in reach. Agent and world are tied by two indices on the agent, mesh_ and slot_, both -1
 * while it waits. Update runs one Step: re-place moved agents, push parameters, advance the
 * crowds, write the results back. Re-placing comes first because it frees the slots of destroyed
 * agents, which the later stages dereference.
 */
#include "platform/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshLimits.h"

namespace platform {

namespace {

// How far off the mesh a point may be and still count as on it: 2 m to the
// side, 3 m up or down (a transform at chest height, a spawn point in the air).
constexpr float kSnapHalfExtents[3] = {2.0f, 3.0f, 2.0f};
constexpr int kQueryNodes = 8192;  // A* budget of one CalculatePath
// Sizes the polygon buffer that CalculatePath and Raycast share.
constexpr int kMaxPathPolys = 4096;
// Corners, not floats: the scratch buffer holds three floats for each of them.
constexpr int kMaxCorners = 1024;
constexpr float kMovedEpsilon = 1e-3f;  // a transform moved further than this was moved by hand
// A squared distance: 1e-8 means targets within 0.1 mm of each other are the same point.
constexpr float kSameTargetSqr = 1e-8f;
// Metres a slid path end may lie from the wanted point before Request searches for a new path
// instead.
constexpr float kRetargetTolerance = 0.05f;
constexpr float kMinRetarget = 0.02f;    // metres a followed target may creep unseen …
constexpr float kRetargetShare = 0.01f;  // … or this share of the distance left
// An agent that wants to walk and has barely moved for this long is held by
// its neighbours' separation (beside a wall it can cancel a slow stride): it
// walks on without separation until it is this far from where it stood.
constexpr float kJamSeconds = 1.0f;
constexpr float kJamStride = 0.15f;  // metres within which it counts as standing
constexpr float kJamClearance = 1.0f;

// Detour objects come from its own allocator, so these deleters hand them back to the matching
// dtFree call rather than to delete.
struct NavMeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdFree {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

void ToFloats(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 ToVec(const float* f) { return {f[0], f[1], f[2]}; }

std::string Describe(Vec3 p) {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

// Agents steer around each other with one of four sampling patterns, cheap to dear.
void SetUpAvoidance(dtCrowd& crowd) {
    // Starts from the crowd's own pattern 0, so the weights not set below keep Detour's defaults.
    dtObstacleAvoidanceParams params;
    std::memcpy(&params, crowd.getObstacleAvoidanceParams(0), sizeof(params));
    const unsigned char patterns[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // The index is what ParamsFor stores in obstacleAvoidanceType: avoidanceQuality 1 to 4 selects
    // pattern 0 to 3.
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = patterns[i][0];
        params.adaptiveRings = patterns[i][1];
        params.adaptiveDepth = patterns[i][2];
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

// What the world keeps about one agent in a crowd slot.
struct AgentSlot {
    // Goes null when the agent is destroyed; PlaceMovedAgents then frees the slot before the rest
    // of the frame uses it.
    Ref<NavMeshAgent> agent;
    bool awaitingPath = false;    // a path was asked for and the crowd has not settled it
    // Keeps the full update flags. ThrottleFarAgents trims a copy of them each frame, so its
    // trimming never looks like a parameter change to SameParams.
    dtCrowdAgentParams pushed{};  // what the crowd was last told
    bool wrote = false;           // lastWritten holds the position this world put on the transform
    Vec3 lastWritten{};
    // The frame counter starts at 0 and only grows, so -1 means nothing valid is cached.
    long long remainingFrame = -1;  // frame the cached remaining distance belongs to
    float remaining = 0;
    bool cornersStale = false;       // the end moved since the crowd last looked ahead
    // Stays put while small moves of the target are waved through, so those moves add up against
    // it instead of being forgotten one by one.
    Vec3 sentTarget{};               // the destination the path was last fitted to
    float heldSeconds = 0;           // time it wanted to walk and barely moved
    bool ignoresNeighbours = false;  // separation off until it is kJamClearance from heldAt
    Vec3 heldAt{};
    Vec3 standing{};  // where it was when it last made way
};

// The query and the crowd point into the navmesh. Members are destroyed in reverse order, so nav
// must stay declared before both of them.
struct MeshRuntime {
    std::string name;
    NavBuildSettings settings;
    int polyCount = 0;
    std::unique_ptr<dtNavMesh, NavMeshFree> nav;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    dtQueryFilter filter;
    std::vector<AgentSlot> slots;  // by crowd index
    std::vector<int> active;       // used crowd indices
    // The last destination snapped onto this mesh: a horde chasing the player
    // asks for the same point many times a frame, and it is looked up once.
    long long snapFrame = -1;
    // Valid together with snapFrame. A failed lookup is remembered too, as snapRef 0.
    Vec3 snapTarget{};
    dtPolyRef snapRef = 0;
    float snapPoint[3] = {0, 0, 0};
};

}  // namespace

// An agent's mesh_ is an index into meshes. Meshes are appended, replaced in place or cleared
// together, never erased singly, so the indices of the other agents stay right.
struct NavWorld::Impl {
    std::vector<std::unique_ptr<MeshRuntime>> meshes;
    std::vector<Ref<NavMeshAgent>> members;  // every enabled agent, on a mesh or waiting
    // Advanced at the end of Step. It dates the cached snaps and remaining distances and deals out
    // the turns of far agents.
    long long frame = 0;
    // Scratch space, sized once, so queries and frames allocate nothing.
    std::vector<dtPolyRef> pathPolys = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> corners = std::vector<float>(kMaxCorners * 3);
    // Both lists are filled while the active lists are walked and worked off afterwards, because
    // FreeSlot reorders an active list.
    std::vector<Ref<NavMeshAgent>> relocate;
    std::vector<std::pair<int, int>> drop;

    Impl() {
        members.reserve(256);
        relocate.reserve(256);
        drop.reserve(64);
    }

    // --- placement -------------------------------------------------------

    // The navmesh with a polygon nearest to `p` inside the snap box.
    int NearestMesh(Vec3 p, const float* halfExtents, dtPolyRef* refOut, Vec3* pointOut) const {
        // Returns -1 and leaves the outputs untouched when no mesh qualifies. On equal distances
        // the mesh added first wins, since only a strictly smaller distance replaces it.
        int best = -1;
        float bestSqr = FLT_MAX;
        float center[3];
        ToFloats(p, center);
        for (size_t i = 0; i < meshes.size(); ++i) {
            MeshRuntime& m = *meshes[i];
            dtPolyRef ref = 0;
            float nearest[3];
            // Detour reports success with a zero reference when the box holds no polygon, so both
            // have to be tested.
            if (dtStatusFailed(m.query->findNearestPoly(center, halfExtents, &m.filter, &ref, nearest)) || !ref)
                continue;
            // Measured in 3D, so with levels stacked above each other the floor closest in height
            // wins.
            const float d = dtVdistSqr(center, nearest);
            if (d < bestSqr) {
                bestSqr = d;
                best = static_cast<int>(i);
                if (refOut) *refOut = ref;
                if (pointOut) *pointOut = ToVec(nearest);
            }
        }
        return best;
    }

    // Translates the agent's public fields into crowd parameters, with floors that keep radius and
    // height above zero. A halted agent keeps its slot and its path and merely gets a top speed of
    // 0.
    static dtCrowdAgentParams ParamsFor(const NavMeshAgent& a, bool halted) {
        dtCrowdAgentParams p;
        // The zeroed queryFilterType selects crowd filter 0, the one AddMesh sets up.
        std::memset(&p, 0, sizeof(p));
        p.radius = std::max(0.05f, a.radius);
        p.height = std::max(0.1f, a.height);
        p.maxAcceleration = std::max(0.0f, a.acceleration);
        // Game code may compute a negative speed (a slow zombie at rest): it stands.
        p.maxSpeed = halted ? 0.0f : std::max(0.0f, a.speed);
        // A radius of 0.4 gives a neighbour range of 2.4 m and, on the next line, 12 m for path
        // straightening.
        p.collisionQueryRange = p.radius * 6.0f;  // neighbours that matter at walking pace
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags =
            DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if (a.avoidanceQuality > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // Quality 1 gives type 0, 4 gives 3, and larger values stay at 3. Quality 0 also gives
        // type 0, but without the flag above it has no effect.
        p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(a.avoidanceQuality - 1, 0, 3));
        return p;
    }

    // Skips the two ranges, which follow from the radius, and the separation weight, which is
    // constant. A field that ParamsFor starts to vary on its own must be added here, or its
    // changes never reach the crowd.
    static bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
        return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
               a.maxSpeed == b.maxSpeed && a.updateFlags == b.updateFlags &&
               a.obstacleAvoidanceType == b.obstacleAvoidanceType;
    }

    // The mesh point under the agent: a transform at height 3 with baseOffset 1 has its feet at 2.
    // WriteBack adds the same offset again.
    static Vec3 FeetOf(const NavMeshAgent& a) { return a.transform()->position() - Vec3{0, a.baseOffset, 0}; }

    // Puts an agent that is in no crowd onto the mesh nearest `feet`.
    bool Place(NavMeshAgent& a, Vec3 feet) {
        // Recorded before the lookup can fail, so PlaceMovedAgents tries a waiting agent again
        // only once its feet have moved from here, not every frame.
        a.lastPlacement_ = feet;
        dtPolyRef ref = 0;
        Vec3 snapped;
        const int mi = NearestMesh(feet, kSnapHalfExtents, &ref, &snapped);
        if (mi < 0) {
            // Warns once per spell off the mesh: the flag is cleared by the next successful
            // placement. With no mesh loaded at all, waiting is normal and stays silent.
            if (!a.warnedOffMesh_ && !meshes.empty()) {
                a.warnedOffMesh_ = true;
                Log::Warning("NavMeshAgent on '" + a.gameObject()->name + "' is not near a navmesh at " +
                             Describe(feet) + "; it waits until it is moved onto one");
            }
            return false;
        }
        MeshRuntime& m = *meshes[static_cast<size_t>(mi)];
        const dtCrowdAgentParams params = ParamsFor(a, a.isStopped);
        float pos[3];
        ToFloats(snapped, pos);
        // A negative index means the crowd has no free slot; its size was fixed when the mesh was
        // added.
        const int idx = m.crowd->addAgent(pos, &params);
        if (idx < 0) {
            if (!a.warnedOffMesh_) {
                a.warnedOffMesh_ = true;
                Log::Warning("NavMeshAgent on '" + a.gameObject()->name + "': the crowd of navmesh '" + m.name +
                             "' is full (" + std::to_string(m.slots.size()) + " agents)");
            }
            return false;
        }
        AgentSlot& s = m.slots[static_cast<size_t>(idx)];
        // Clears what a former occupant left behind, such as its jam state or cached distance.
        s = AgentSlot{};
        s.agent = &a;
        s.pushed = params;
        m.active.push_back(idx);
        a.mesh_ = mi;
        a.slot_ = idx;
        a.warnedOffMesh_ = false;
        // Without updatePosition the transform belongs to other code, so it stays where it is and
        // wrote stays false, which keeps PlaceMovedAgents from comparing against it.
        if (a.updatePosition) {
            a.transform()->SetPosition(snapped + Vec3{0, a.baseOffset, 0});
            s.wrote = true;
            s.lastWritten = snapped;
        }
        if (a.hasDestination_) {  // carry on where it was going
            // Request sets this again once the destination snaps onto the new mesh. If it does not
            // snap, the agent is left without a destination.
            a.hasDestination_ = false;
            Request(a, a.destination_);
        }
        return true;
    }

    // Takes an agent out of its crowd; it keeps its destination.
    void Unplace(NavMeshAgent& a) {
        // Callers need not check first: an agent that is in no crowd is left alone.
        if (a.mesh_ < 0) return;
        MeshRuntime& m = *meshes[static_cast<size_t>(a.mesh_)];
        // hasDestination_ and destination_ are not touched, which is what lets a later Place ask
        // for the path again.
        FreeSlot(m, a.slot_);
        a.mesh_ = -1;
        a.slot_ = -1;
    }

    // Removes the index by moving the last one into its place, so the order of active changes.
    // Never call this while iterating over that list.
    static void FreeSlot(MeshRuntime& m, int idx) {
        m.crowd->removeAgent(idx);
        m.slots[static_cast<size_t>(idx)] = AgentSlot{};
        auto it = std::find(m.active.begin(), m.active.end(), idx);
        if (it != m.active.end()) {
            *it = m.active.back();
            m.active.pop_back();
        }
    }

    void PlaceWaitingMembers() {
        for (const Ref<NavMeshAgent>& r : members)
            if (NavMeshAgent* a = r.Get(); a && a->mesh_ < 0) Place(*a, FeetOf(*a));
    }

    // --- paths -----------------------------------------------------------

    bool Request(NavMeshAgent& a, Vec3 target) {
        // Off the mesh the request is refused and the target is not stored, so it will not be
        // taken up when the agent is placed later.
        if (a.mesh_ < 0) return false;
        MeshRuntime& m = *meshes[static_cast<size_t>(a.mesh_)];
        AgentSlot& s = m.slots[static_cast<size_t>(a.slot_)];
        const dtCrowdAgent* ag = m.crowd->getAgent(a.slot_);
        const bool going =
            ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
        // Zombies ask again every frame. The same point again is no news, and
        // while a path stands, a target that crept less than 1% of the way
        // left (at least 2 cm) is not worth touching the path for.
        if (a.hasDestination_ && going) {
            // s.remaining is the last distance computed, which may be some frames old, or 0 if
            // nobody has asked yet; then the 2 cm floor applies.
            const bool settled = !s.awaitingPath && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
            // With 50 m left a target may drift 0.5 m; with 1 m left, 1% would be 1 cm, so the 2
            // cm floor holds. While a path is still pending the tolerance is 0 and only the same
            // point passes.
            const float tolerance = settled ? std::max(kMinRetarget, kRetargetShare * s.remaining) : 0.0f;
            if ((target - s.sentTarget).SqrLength() <= std::max(kSameTargetSqr, tolerance * tolerance)) {
                // sentTarget is deliberately not updated. With 50 m left, a target moving in 0.3 m
                // steps passes the first time, is 0.6 m off the second time, and then the path is
                // refitted.
                a.destination_ = target;
                return true;
            }
        }
        float nearest[3];
        dtPolyRef ref = 0;
        // When the target is off this mesh, the old destination and path stay in force.
        if (!Snap(m, target, ref, nearest)) return false;
        a.destination_ = target;
        a.hasDestination_ = true;
        s.sentTarget = target;
        // Drops the cached distance, so the next caller measures to the new end even within this
        // frame.
        s.remainingFrame = -1;
        // A target that moved a little (a walking player) slides the end of the
        // path along the mesh instead of searching again, so the agent keeps
        // its path and its remaining distance.
        if (!s.awaitingPath && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0) {
            dtCrowdAgent* e = m.crowd->getEditableAgent(a.slot_);
            // Slides the end along the surface, where a wall can stop it short of the wanted
            // point; the next test finds that out.
            if (e->corridor.moveTargetPosition(nearest, m.query.get(), &m.filter)) {
                const float* t = e->corridor.getTarget();
                // Accepts the slid end within 5 cm sideways and maxClimb plus 5 cm in height, 0.45
                // m for a climb of 0.4. The height test rejects an end left on a floor above or
                // below the target. Otherwise control falls through to a full request.
                if (dtVdist2DSqr(t, nearest) < kRetargetTolerance * kRetargetTolerance &&
                    std::fabs(t[1] - nearest[1]) < m.settings.maxClimb + kRetargetTolerance) {
                    // The target reference has to move with the corridor's end: PathStatus
                    // compares the two and would report a partial path otherwise.
                    e->targetRef = e->corridor.getLastPoly();
                    dtVcopy(e->targetPos, t);
                    // The crowd's corner list still ends at the old target until its next update;
                    // CorridorLength reads this flag to correct for it.
                    s.cornersStale = true;
                    return true;
                }
            }
        }
        // This only queues the request. The crowd searches during its updates, and WriteBack
        // clears awaitingPath when the state has settled.
        if (!m.crowd->requestMoveTarget(a.slot_, ref, nearest)) return false;
        s.awaitingPath = true;
        return true;
    }

    // The polygon and point nearest `target` on `m`, found once per frame per point.
    bool Snap(MeshRuntime& m, Vec3 target, dtPolyRef& ref, float* nearest) {
        // Hits need the exact same point in the same frame. Agents after the same target share one
        // lookup, while a target that differs by the smallest amount replaces the entry.
        if (m.snapFrame != frame || !(m.snapTarget == target)) {
            float center[3];
            ToFloats(target, center);
            m.snapRef = 0;
            if (dtStatusFailed(m.query->findNearestPoly(center, kSnapHalfExtents, &m.filter, &m.snapRef, m.snapPoint)))
                m.snapRef = 0;
            m.snapFrame = frame;
            m.snapTarget = target;
        }
        ref = m.snapRef;
        dtVcopy(nearest, m.snapPoint);
        return ref != 0;
    }

    // Agents far from their destination straighten their path (a raycast
    // along the mesh) and re-plan it only on their turn, one frame in
    // `farPathInterval`, the turns spread over the horde.
    void ThrottleFarAgents(MeshRuntime& m) {
        constexpr int kPathUpkeep = DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        // Must run after PushParams, because updateAgentParameters overwrites the crowd's flags
        // with the full set.
        for (int idx : m.active) {
            AgentSlot& s = m.slots[static_cast<size_t>(idx)];
            NavMeshAgent& a = *s.agent.Get();
            dtCrowdAgent* e = m.crowd->getEditableAgent(idx);
            // Starting from the full flags restores upkeep and separation by itself once a reason
            // to drop them has gone.
            unsigned char flags = s.pushed.updateFlags;
            // The distance here is a straight line, not path length. With an interval of 4 in
            // frame 10, slot 2 gets its turn (12 % 4 is 0) while slot 3 skips (13 % 4 is 1).
            if (a.farDistance > 0 && a.farPathInterval > 1 && a.hasDestination_ &&
                (ToVec(e->npos) - a.destination_).SqrLength() > a.farDistance * a.farDistance &&
                (frame + idx) % a.farPathInterval != 0)
                flags = static_cast<unsigned char>(flags & ~kPathUpkeep);
            if (s.ignoresNeighbours) flags = static_cast<unsigned char>(flags & ~DT_CROWD_SEPARATION);
            e->params.updateFlags = flags;
        }
    }

    // Distance from the agent along its corridor to the corridor's end.
    float CorridorLength(MeshRuntime& m, const AgentSlot& s, const dtCrowdAgent& ag) {
        // Usually the crowd's look-ahead corners already reach the end; when
        // the end has just slid (a moving target), it replaces the last corner.
        if (ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
            float length = 0;
            const float* prev = ag.npos;
            for (int i = 0; i < ag.ncorners - 1; ++i) {
                length += dtVdist(prev, &ag.cornerVerts[i * 3]);
                prev = &ag.cornerVerts[i * 3];
            }
            // With the agent at 0, a corner at 3 and an end that slid from 5 to 6 on one line,
            // this gives 3 + 3 = 6 instead of the outdated 5.
            const float* end = s.cornersStale ? ag.corridor.getTarget() : &ag.cornerVerts[(ag.ncorners - 1) * 3];
            return length + dtVdist(prev, end);
        }
        // The corners do not reach the end yet, so the whole corridor is straightened into the
        // shared buffer and its legs are summed.
        int count = 0;
        const dtStatus st = m.query->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                                      ag.corridor.getPathCount(), corners.data(), nullptr, nullptr,
                                                      &count, kMaxCorners);
        // Falls back to the straight line, which can be shorter than the real way.
        if (dtStatusFailed(st) || count == 0) return dtVdist(ag.npos, ag.corridor.getTarget());
        float length = 0;
        const float* prev = ag.npos;
        for (int i = 0; i < count; ++i) {
            length += dtVdist(prev, &corners[static_cast<size_t>(i) * 3]);
            prev = &corners[static_cast<size_t>(i) * 3];
        }
        // The path has more corners than the buffer holds, so the rest is taken as one straight
        // leg. The result is then a lower bound.
        if (st & DT_BUFFER_TOO_SMALL) length += dtVdist(prev, ag.corridor.getTarget());
        return length;
    }

    // Returns 0 off the mesh, without a path and while one is pending, so 0 alone does not mean
    // arrived. Callers who care must also look at the path state, as PushParams does.
    float Remaining(const NavMeshAgent& a) {
        if (a.mesh_ < 0) return 0;
        MeshRuntime& m = *meshes[static_cast<size_t>(a.mesh_)];
        AgentSlot& s = m.slots[static_cast<size_t>(a.slot_)];
        if (s.awaitingPath) return 0;
        const dtCrowdAgent* ag = m.crowd->getAgent(a.slot_);
        if (ag->targetState == DT_CROWDAGENT_TARGET_NONE || ag->targetState == DT_CROWDAGENT_TARGET_FAILED ||
            ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
            return 0;
        // Measured at most once per frame unless Request or ResetPath drops the cache, so repeated
        // calls by game code and PushParams stay cheap.
        if (s.remainingFrame != frame) {
            s.remaining = CorridorLength(m, s, *ag);
            s.remainingFrame = frame;
        }
        return s.remaining;
    }

    // --- the frame -------------------------------------------------------

    // Agents whose transform game code moved, and waiting agents that moved,
    // are placed again where they now stand.
    void PlaceMovedAgents() {
        // Works in two passes: collect while walking the active lists, then change them.
        relocate.clear();
        drop.clear();
        for (size_t mi = 0; mi < meshes.size(); ++mi) {
            MeshRuntime& m = *meshes[mi];
            for (int idx : m.active) {
                AgentSlot& s = m.slots[static_cast<size_t>(idx)];
                NavMeshAgent* a = s.agent.Get();
                // The agent was destroyed without leaving; its slot would otherwise stay occupied
                // and be dereferenced later in Step.
                if (!a) {
                    drop.emplace_back(static_cast<int>(mi), idx);
                    continue;
                }
                if (!a->updatePosition) {
                    s.wrote = false;  // the transform is someone else's until updatePosition comes back
                    continue;
                }
                // Compares feet, so a changed baseOffset counts as a move just like a changed
                // position does.
                if (s.wrote && (FeetOf(*a) - s.lastWritten).SqrLength() > kMovedEpsilon * kMovedEpsilon)
                    relocate.push_back(a);
            }
        }
        // Frees dead slots before re-placing, so agents on their way into a full crowd can take
        // them.
        for (auto [mi, idx] : drop) FreeSlot(*meshes[static_cast<size_t>(mi)], idx);
        for (const Ref<NavMeshAgent>& r : relocate) {
            NavMeshAgent* a = r.Get();
            // The crowd cannot teleport a member, so it is taken out and added anew. Its
            // destination survives, and Place requests a fresh path.
            Unplace(*a);
            Place(*a, FeetOf(*a));
        }
        if (meshes.empty()) return;
        for (const Ref<NavMeshAgent>& r : members) {
            NavMeshAgent* a = r.Get();
            if (a && a->mesh_ < 0 && (FeetOf(*a) - a->lastPlacement_).SqrLength() > kMovedEpsilon * kMovedEpsilon)
                Place(*a, FeetOf(*a));
        }
    }

    void PushParams(MeshRuntime& m, int idx, NavMeshAgent& a) {
        AgentSlot& s = m.slots[static_cast<size_t>(idx)];
        bool halted = a.isStopped;
        // A pending path has to be excluded because Remaining reports 0 for it, which would halt
        // the agent as if it had arrived.
        if (!halted && a.stoppingDistance > 0 && !s.awaitingPath) {
            const dtCrowdAgent* ag = m.crowd->getAgent(idx);
            // Evaluated anew each frame: with a stopping distance of 1.5 the agent stands at 1.4 m
            // left and walks again when the target moves off to 1.6 m.
            halted = ag->targetState == DT_CROWDAGENT_TARGET_VALID && Remaining(a) <= a.stoppingDistance;
        }
        const dtCrowdAgentParams params = ParamsFor(a, halted);
        if (!SameParams(params, s.pushed)) {
            // A lower top speed holds at once: a zombie told to stand at the
            // planks must not slide on into them.
            dtCrowdAgent* e = m.crowd->getEditableAgent(idx);
            const float v = dtVlen(e->vel);
            // Keeps the direction and cuts the length: going from 3 m/s to a limit of 1 scales the
            // velocity by a third.
            if (v > params.maxSpeed) dtVscale(e->vel, e->vel, v > 0 ? params.maxSpeed / v : 0.0f);
            m.crowd->updateAgentParameters(idx, &params);
            s.pushed = params;
        }
    }

    // Without auto-braking an agent keeps its top speed into the destination;
    // the crowd would otherwise ease off over the last two radii.
    void SkipBraking(MeshRuntime& m, int idx, float dt) {
        // Runs after the crowd update and adds the ground that braking cost this frame.
        dtCrowdAgent* e = m.crowd->getEditableAgent(idx);
        if (e->targetState != DT_CROWDAGENT_TARGET_VALID || e->ncorners == 0) return;
        if (!(e->cornerFlags[e->ncorners - 1] & DT_STRAIGHTPATH_END)) return;
        const float* end = &e->cornerVerts[(e->ncorners - 1) * 3];
        const float dist = dtVdist2D(e->npos, end);
        const float maxSpeed = e->params.maxSpeed;
        // Acts only inside the braking zone of two radii, 0.8 m for a radius of 0.4, and not when
        // the agent is already within 0.1 mm of the end.
        if (maxSpeed <= 0 || dist >= e->params.radius * 2 || dist < 1e-4f) return;
        const float moved = std::sqrt(e->vel[0] * e->vel[0] + e->vel[2] * e->vel[2]) * dt;
        // At 2 m/s and a step of 0.05 s the agent should cover 0.1 m; if the crowd moved it 0.04
        // m, 0.06 m is added. Capping at dist keeps the addition from overshooting the end.
        const float extra = std::min(dist, maxSpeed * dt) - moved;
        if (extra <= 1e-4f) return;
        float dir[3] = {end[0] - e->npos[0], 0, end[2] - e->npos[2]};
        dtVnormalize(dir);
        float target[3];
        dtVmad(target, e->npos, dir, extra);
        // Moves through the corridor rather than writing npos directly, so the agent stays on the
        // mesh and its path stays consistent with its position.
        if (e->corridor.movePosition(target, m.query.get(), &m.filter)) dtVcopy(e->npos, e->corridor.getPos());
        // Having arrived, it stops dead. Otherwise full speed is stored, so the next crowd update
        // does not start from the braked velocity.
        if (dtVdist2D(e->npos, end) < 1e-3f)
            dtVset(e->vel, 0, 0, 0);
        else
            dtVscale(e->vel, dir, maxSpeed);
    }

    // An agent that wants to walk, is not about to arrive and stays on the
    // spot has neighbours holding it: it goes on without separation for a while.
    static void ReleaseIfHeld(AgentSlot& s, const dtCrowdAgent& ag, float dt) {
        const Vec3 at = ToVec(ag.npos);
        // Separation returns once the agent is 1 m from where it was stuck.
        if (s.ignoresNeighbours && (at - s.heldAt).SqrLength() > kJamClearance * kJamClearance)
            s.ignoresNeighbours = false;
        // Slowing down within two radii of the end is normal braking and must not be taken for a
        // jam.
        const bool arriving = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) &&
                              dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]) < ag.params.radius * 2;
        const bool wants = ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.params.maxSpeed > 0 && !arriving;
        // Making way restarts the clock: at 0.5 m/s the agent leaves the 0.15 m circle after 0.3
        // s, well inside the limit of one second. Below roughly 0.15 m/s it counts as held.
        if (!wants || (at - s.standing).SqrLength() > kJamStride * kJamStride) {
            s.heldSeconds = 0;
            s.standing = at;
            return;
        }
        s.heldSeconds += dt;
        if (s.heldSeconds >= kJamSeconds && !s.ignoresNeighbours) {
            // Takes effect in the next frame, when ThrottleFarAgents strips the separation flag.
            s.ignoresNeighbours = true;
            s.heldAt = at;
        }
    }

    void WriteBack(MeshRuntime& m, int idx, NavMeshAgent& a, float dt) {
        AgentSlot& s = m.slots[static_cast<size_t>(idx)];
        const dtCrowdAgent* ag = m.crowd->getAgent(idx);
        // Judges the position the crowd produced, before SkipBraking can push the agent further.
        ReleaseIfHeld(s, *ag, dt);
        // The crowd update has just recomputed the corners against the current end.
        s.cornersStale = false;
        // The remaining target states are stages of a search still under way, so the path stays
        // pending in those.
        if (s.awaitingPath &&
            (ag->targetState == DT_CROWDAGENT_TARGET_VALID || ag->targetState == DT_CROWDAGENT_TARGET_FAILED ||
             ag->targetState == DT_CROWDAGENT_TARGET_NONE))
            s.awaitingPath = false;
        if (!a.autoBraking) SkipBraking(m, idx, dt);
        Transform* t = a.transform();
        // ag points at the live crowd agent, so this already includes any ground SkipBraking
        // added.
        if (a.updatePosition) {
            const Vec3 feet = ToVec(ag->npos);
            t->SetPosition(feet + Vec3{0, a.baseOffset, 0});
            // Stored as feet, the form PlaceMovedAgents compares with. Any other write to the
            // transform before the next Step shows up as a difference.
            s.lastWritten = feet;
            s.wrote = true;
        }
        const Vec3 flat{ag->vel[0], 0, ag->vel[2]};
        // The limit is on the square, so below 0.01 m/s the facing is kept instead of following
        // noise.
        if (a.updateRotation && a.angularSpeed > 0 && flat.SqrLength() > 1e-4f) {
            // Upright, turned about +Y toward the movement.
            const float half = 0.5f * std::atan2(flat.x, flat.z);
            const Quat facing{0, std::sin(half), 0, std::cos(half)};
            const Quat current = t->rotation();
            const float d = Dot(current, facing);
            // Squared because a quaternion and its negative are the same turn. The limit is about
            // 0.1 degrees; closer than that, the transform is not touched.
            if (d * d < 0.999999f) t->SetRotation(Quat::RotateTowards(current, facing, a.angularSpeed * dt));
        }
    }

    void Step(float dt) {
        // Afterwards the active slots hold living agents, which the unchecked Get() calls below
        // depend on.
        PlaceMovedAgents();
        for (auto& mp : meshes) {
            MeshRuntime& m = *mp;
            if (m.active.empty()) continue;
            for (int idx : m.active) PushParams(m, idx, *m.slots[static_cast<size_t>(idx)].agent.Get());
            ThrottleFarAgents(m);
            m.crowd->update(dt, nullptr);
            for (int idx : m.active) WriteBack(m, idx, *m.slots[static_cast<size_t>(idx)].agent.Get(), dt);
        }
        ++frame;  // positions changed: cached distances are stale
    }

    // --- queries ---------------------------------------------------------

    MeshRuntime* MeshOf(const NavMeshAgent& a) const {
        return a.mesh_ >= 0 ? meshes[static_cast<size_t>(a.mesh_)].get() : nullptr;
    }
};

// --- NavWorld ----------------------------------------------------------------

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}

// Agents may outlive the world, so their pointers to it have to be cleared.
NavWorld::~NavWorld() { DetachAll(); }

// Creates the world on first use and leaves ownership with the scene; the raw pointer is taken
// before the shared one is moved away.
NavWorld& NavWorld::For(Scene& scene) {
    if (NavWorld* w = scene.GetService<NavWorld>()) return *w;
    auto w = std::make_shared<NavWorld>();
    NavWorld* raw = w.get();
    scene.SetService<NavWorld>(std::move(w));
    return *raw;
}

// Unlike For, this does not create a world, so the caller has to expect null.
NavWorld* NavWorld::Find(const Scene& scene) { return scene.GetService<NavWorld>(); }

// The new mesh is completed on the side and swapped in at the end. On failure the error is set and
// a mesh already loaded under that name keeps running.
bool NavWorld::AddMesh(const std::string& name, const NavMeshData& data, std::string& error) {
    if (data.empty()) {
        error = "navmesh '" + name + "' has no walkable polygons";
        return false;
    }
    auto m = std::make_unique<MeshRuntime>();
    m->name = name;
    m->settings = data.settings;
    m->polyCount = data.polyCount;
    m->nav.reset(dtAllocNavMesh());
    m->query.reset(dtAllocNavMeshQuery());
    m->crowd.reset(dtAllocCrowd());
    if (!m->nav || !m->query || !m->crowd) {
        error = "out of memory for navmesh '" + name + "'";
        return false;
    }
    // A grid of 10 by 7 has 70 tiles and needs 7 bits: room for 128 tiles, leaving 15 of the 22
    // bits, or 32768 polygons per tile.
    const int tileBits = NavTileBits(data.tilesX, data.tilesZ);
    if (data.tilesX <= 0 || data.tilesZ <= 0 || tileBits > kNavMaxTileBits) {
        error = "navmesh '" + name + "' has an impossible tile grid";
        return false;
    }
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    ToFloats(data.origin, params.orig);
    params.tileWidth = data.tileWorldSize;
    params.tileHeight = data.tileWorldSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kNavPolyRefBits - tileBits);
    if (dtStatusFailed(m->nav->init(&params))) {
        error = "detour refused the tile grid of navmesh '" + name + "'";
        return false;
    }
    for (const NavMeshTile& tile : data.tiles) {
        const int size = static_cast<int>(tile.data.size());
        // Detour keeps the buffer and later frees it with dtFree, so it needs its own copy made
        // with dtAlloc; the caller's data stays untouched.
        auto* bytes = static_cast<unsigned char*>(dtAlloc(tile.data.size(), DT_ALLOC_PERM));
        if (!bytes) {
            error = "out of memory for navmesh '" + name + "'";
            return false;
        }
        std::memcpy(bytes, tile.data.data(), tile.data.size());
        if (dtStatusFailed(m->nav->addTile(bytes, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // Ownership passes to the navmesh only when addTile succeeds, so the buffer is
            // released here.
            dtFree(bytes);
            error = "navmesh '" + name + "' has an unreadable tile (" + std::to_string(tile.x) + ", " +
                    std::to_string(tile.z) + ")";
            return false;
        }
    }
    if (dtStatusFailed(m->query->init(m->nav.get(), kQueryNodes))) {
        error = "cannot set up queries on navmesh '" + name + "'";
        return false;
    }
    const int capacity = std::max(1, maxAgentsPerCrowd);
    // The second argument is the largest agent radius the crowd plans for: twice the radius the
    // mesh was built with, but at least 1 m.
    if (!m->crowd->init(capacity, std::max(1.0f, data.settings.agentRadius * 2.0f), m->nav.get())) {
        error = "cannot set up the crowd of navmesh '" + name + "'";
        return false;
    }
    SetUpAvoidance(*m->crowd);
    // This filter serves the queries made here; the crowd moves its agents with its own filter 0,
    // which gets the same include flag below.
    m->filter.setIncludeFlags(kNavWalkableFlag);
    m->filter.setExcludeFlags(0);
    m->crowd->getEditableFilter(0)->setIncludeFlags(kNavWalkableFlag);
    // Same size as the crowd, so any index addAgent returns fits. Slots never reallocate, and
    // later changes to maxAgentsPerCrowd apply to meshes added after them.
    m->slots.resize(static_cast<size_t>(capacity));
    m->active.reserve(static_cast<size_t>(capacity));

    auto& meshes = impl_->meshes;
    auto same = std::find_if(meshes.begin(), meshes.end(), [&](const auto& e) { return e->name == name; });
    if (same != meshes.end()) {
        const int index = static_cast<int>(same - meshes.begin());
        // Has to happen before the old runtime is destroyed, since Unplace still talks to its
        // crowd.
        for (const Ref<NavMeshAgent>& r : impl_->members)
            if (NavMeshAgent* a = r.Get(); a && a->mesh_ == index) impl_->Unplace(*a);
        *same = std::move(m);
    } else {
        meshes.push_back(std::move(m));
    }
    // Picks up the agents just taken out along with those that were waiting, and each resumes its
    // destination if it snaps to the mesh.
    impl_->PlaceWaitingMembers();
    return true;
}

// Agents stay members and keep their destinations, so the next AddMesh places them again. They
// must be unplaced while the meshes still exist.
void NavWorld::Clear() {
    for (const Ref<NavMeshAgent>& r : impl_->members)
        if (NavMeshAgent* a = r.Get()) impl_->Unplace(*a);
    impl_->meshes.clear();
}

int NavWorld::MeshCount() const { return static_cast<int>(impl_->meshes.size()); }

int NavWorld::PolyCount() const {
    int n = 0;
    for (const auto& m : impl_->meshes) n += m->polyCount;
    return n;
}

std::vector<std::string> NavWorld::MeshNames() const {
    std::vector<std::string> names;
    for (const auto& m : impl_->meshes) names.push_back(m->name);
    return names;
}

void NavWorld::Join(NavMeshAgent& agent) {
    if (agent.world_ == this) return;
    // An agent belongs to one world at a time; leaving frees its old slot while its indices still
    // refer to that world.
    if (agent.world_) agent.world_->Leave(agent);
    agent.world_ = this;
    agent.mesh_ = agent.slot_ = -1;
    // Cleared before Place, which would otherwise resume a destination from before the agent
    // joined.
    agent.hasDestination_ = false;
    impl_->members.push_back(&agent);
    // The result is ignored on purpose: an agent that finds no mesh remains a member and waits.
    impl_->Place(agent, Impl::FeetOf(agent));
}

void NavWorld::Leave(NavMeshAgent& agent) {
    if (agent.world_ != this) return;
    impl_->Unplace(agent);
    auto& members = impl_->members;
    for (size_t i = 0; i < members.size(); ++i) {
        // One entry at most has to go, because Join returns early for an agent that is already a
        // member.
        if (members[i].Get() == &agent) {
            members[i] = members.back();
            members.pop_back();
            break;
        }
    }
    agent.world_ = nullptr;
    agent.hasDestination_ = false;
}

bool NavWorld::SetDestination(NavMeshAgent& agent, Vec3 target) { return impl_->Request(agent, target); }

void NavWorld::ResetPath(NavMeshAgent& agent) {
    // Done even for a waiting agent, so it does not set off for the old destination once it is
    // placed.
    agent.hasDestination_ = false;
    MeshRuntime* m = impl_->MeshOf(agent);
    if (!m) return;
    m->crowd->resetMoveTarget(agent.slot_);
    AgentSlot& s = m->slots[static_cast<size_t>(agent.slot_)];
    s.awaitingPath = false;
    s.remainingFrame = -1;
}

bool NavWorld::Warp(NavMeshAgent& agent, Vec3 position) {
    // Tested before anything is changed, so a warp to a point off the mesh leaves the agent where
    // it was.
    if (impl_->NearestMesh(position, kSnapHalfExtents, nullptr, nullptr) < 0) return false;
    impl_->Unplace(agent);
    const bool updatePosition = agent.updatePosition;
    agent.updatePosition = true;  // a warp moves the transform too
    // A destination survives the warp and is requested again from the new spot. If the target
    // crowd is full this fails after the agent has left its old slot, and it waits.
    const bool placed = impl_->Place(agent, position);
    agent.updatePosition = updatePosition;
    return placed;
}

float NavWorld::RemainingDistance(const NavMeshAgent& agent) { return impl_->Remaining(agent); }

bool NavWorld::PathPending(const NavMeshAgent& agent) const {
    MeshRuntime* m = impl_->MeshOf(agent);
    return m && m->slots[static_cast<size_t>(agent.slot_)].awaitingPath;
}

// A pending search does not count as a path, nor does steering by a plain velocity.
bool NavWorld::HasPath(const NavMeshAgent& agent) const {
    MeshRuntime* m = impl_->MeshOf(agent);
    if (!m || m->slots[static_cast<size_t>(agent.slot_)].awaitingPath) return false;
    const unsigned char state = m->crowd->getAgent(agent.slot_)->targetState;
    return state != DT_CROWDAGENT_TARGET_NONE && state != DT_CROWDAGENT_TARGET_FAILED &&
           state != DT_CROWDAGENT_TARGET_VELOCITY;
}

NavPathStatus NavWorld::PathStatus(const NavMeshAgent& agent) const {
    if (!HasPath(agent)) return NavPathStatus::Invalid;
    MeshRuntime* m = impl_->MeshOf(agent);
    const dtCrowdAgent* ag = m->crowd->getAgent(agent.slot_);
    // Partial when the crowd says so or when the corridor ends on another polygon than the one
    // asked for.
    return ag->partial || ag->corridor.getLastPoly() != ag->targetRef ? NavPathStatus::Partial
                                                                      : NavPathStatus::Complete;
}

Vec3 NavWorld::Velocity(const NavMeshAgent& agent) const {
    MeshRuntime* m = impl_->MeshOf(agent);
    return m ? ToVec(m->crowd->getAgent(agent.slot_)->vel) : Vec3{};
}

int NavWorld::AgentCount() const {
    int n = 0;
    for (const auto& m : impl_->meshes) n += static_cast<int>(m->active.size());
    return n;
}

void NavWorld::Update(float dt) {
    if (dt <= 0) return;  // a paused game: agents hold still
    impl_->Step(dt);
}

// Clears the list in one go at the end; calling Leave here would reorder members during the loop.
void NavWorld::DetachAll() {
    for (const Ref<NavMeshAgent>& r : impl_->members) {
        if (NavMeshAgent* a = r.Get()) {
            impl_->Unplace(*a);
            a->world_ = nullptr;
        }
    }
    impl_->members.clear();
}

bool NavWorld::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, std::string* error) {
    // Cleared up front, so a failed call leaves no corners from an earlier one.
    corners.clear();
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (impl_->meshes.empty()) return fail("no navmesh in this scene");
    dtPolyRef startRef = 0;
    Vec3 start;
    const int mi = impl_->NearestMesh(from, kSnapHalfExtents, &startRef, &start);
    if (mi < 0) return fail("start " + Describe(from) + " is not on the navmesh");
    MeshRuntime& m = *impl_->meshes[static_cast<size_t>(mi)];
    float center[3], end[3], begin[3];
    ToFloats(to, center);
    ToFloats(start, begin);
    dtPolyRef endRef = 0;
    // The destination is looked up on the start's mesh alone, because a path cannot cross from one
    // navmesh to another.
    if (dtStatusFailed(m.query->findNearestPoly(center, kSnapHalfExtents, &m.filter, &endRef, end)) || !endRef) {
        // Serves the error text only: it tells a destination on another mesh from one on none.
        const int other = impl_->NearestMesh(to, kSnapHalfExtents, nullptr, nullptr);
        if (other >= 0)
            return fail("no path: destination " + Describe(to) + " is on navmesh '" +
                        impl_->meshes[static_cast<size_t>(other)]->name + "', the start on '" + m.name + "'");
        return fail("destination " + Describe(to) + " is not on the navmesh");
    }
    int count = 0;
    const dtStatus st =
        m.query->findPath(startRef, endRef, begin, end, &m.filter, impl_->pathPolys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return fail("path search failed");
    // For an unreachable goal Detour still succeeds, with a path to the nearest polygon it found.
    // The last polygon shows whether the goal was really reached.
    if (impl_->pathPolys[static_cast<size_t>(count - 1)] != endRef) {
        if (st & DT_OUT_OF_NODES) return fail("no path: the search gave up, the level is too large to search");
        return fail("no path: destination " + Describe(to) + " cannot be reached from " + Describe(from));
    }
    int cornerCount = 0;
    const dtStatus sst = m.query->findStraightPath(begin, end, impl_->pathPolys.data(), count, impl_->corners.data(),
                                                   nullptr, nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(sst) || cornerCount == 0) return fail("path search failed");
    // A truncated corner list would end short of the destination, so it is refused rather than
    // returned.
    if (sst & DT_BUFFER_TOO_SMALL) return fail("no path: it has more than " + std::to_string(kMaxCorners) + " corners");
    corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) corners.push_back(ToVec(&impl_->corners[static_cast<size_t>(i) * 3]));
    return true;
}

bool NavWorld::SamplePosition(Vec3 position, float maxDistance, Vec3& out) {
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    Vec3 nearest;
    if (impl_->NearestMesh(position, extents, nullptr, &nearest) < 0) return false;
    // The search box is a cube, the promise is a distance: with a maximum of 1, a point 0.9 off in
    // both x and z lies in the box but is 1.27 away.
    if (Distance(position, nearest) > maxDistance) return false;
    out = nearest;
    return true;
}

// Returns true when the ray is blocked, the same value as hit.hit.
bool NavWorld::Raycast(Vec3 from, Vec3 to, NavMeshHit& hit) {
    hit = NavMeshHit{};
    dtPolyRef startRef = 0;
    Vec3 start;
    const int mi = impl_->NearestMesh(from, kSnapHalfExtents, &startRef, &start);
    // A start off the mesh counts as blocked on the spot, with distance 0 and no normal.
    if (mi < 0) {
        hit.position = from;
        hit.hit = true;
        return true;
    }
    MeshRuntime& m = *impl_->meshes[static_cast<size_t>(mi)];
    float begin[3], end[3], normal[3] = {0, 0, 0};
    ToFloats(start, begin);
    // Detour casts in the ground plane, so the target's height plays no part; the height of the
    // end point is worked out afterwards.
    ToFloats({to.x, start.y, to.z}, end);
    float t = 0;
    int visited = 0;
    const dtStatus st =
        m.query->raycast(startRef, begin, end, &m.filter, &t, normal, impl_->pathPolys.data(), &visited, kMaxPathPolys);
    if (dtStatusFailed(st)) {
        hit.position = start;
        hit.hit = true;
        return true;
    }
    // Detour reports a huge t when nothing was hit, so anything above 1 means the ray reached its
    // end.
    hit.hit = t <= 1.0f;
    const float f = hit.hit ? t : 1.0f;
    float p[3];
    dtVlerp(p, begin, end, f);
    // Until here p has the height of the start. The last polygon visited supplies the surface
    // height, which matters on ramps and stairs; if that lookup fails, the start's height stays.
    if (visited > 0) {
        float h = p[1];
        if (dtStatusSucceed(m.query->getPolyHeight(impl_->pathPolys[static_cast<size_t>(visited - 1)], p, &h)))
            p[1] = h;
    }
    hit.position = ToVec(p);
    hit.normal = hit.hit ? ToVec(normal) : Vec3{};
    // A straight 3D line from the snapped start, not from the point the caller passed in.
    hit.distance = Distance(start, hit.position);
    return hit.hit;
}

}  // namespace platform
