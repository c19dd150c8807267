#pragma once
// A walker on the navmesh, moved by its scene's crowd after every frame's
// LateUpdate. Enabling it puts it on the nearest navmesh polygon (an agent
// standing up to 2 m off the mesh is snapped on; one further away waits until
// it is moved near); disabling takes it out of the crowd and forgets its path.
// Moving its transform from code (a spawner, a teleport) puts the agent down
// there on the next crowd step, still heading for its destination. Agents
// steer apart; one its neighbours hold on the spot for a second walks on
// without steering round them until it has gone a metre.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/nav/NavTypes.h"

namespace platform {

class NavWorld;

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;             // top speed, m/s (below 0 counts as 0)
    float angularSpeed = 120.0f;    // how fast it turns to face where it goes, degrees/s
    float acceleration = 8.0f;      // m/s²
    float stoppingDistance = 0.0f;  // stops this far before the destination
    float radius = 0.4f;            // keeps this far from other agents
    float height = 1.8f;
    float baseOffset = 0.0f;     // the transform's pivot above the mesh surface
    bool autoBraking = true;     // slows down before the destination
    bool isStopped = false;      // holds it where it stands; the path is kept
    bool updatePosition = true;  // false: the crowd still simulates, the transform stays put
    bool updateRotation = true;  // turn the transform toward the movement
    // Steering around other agents: 0 none (they still push apart), 1 low …
    // 4 high; low already adds about 1 µs per agent per frame.
    int avoidanceQuality = 0;
    // Beyond this many metres from its destination (0: never) the agent
    // straightens and re-plans its path only every `farPathInterval` frames:
    // a zombie far from the player walks the same way a few frames longer.
    float farDistance = 0.0f;
    int farPathInterval = 4;

    // Asks for a path; false when the agent is off the mesh or nothing
    // walkable is near `target`. A new path is worked out in the next crowd
    // step; a destination that only crept along (a chased player) keeps the
    // current path, so asking every frame is cheap.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    // Distance left along the path; 0 while the path is still being worked out
    // and when there is none.
    float remainingDistance() const;
    bool pathPending() const;  // asked for and not worked out yet
    bool hasPath() const;
    NavPathStatus pathStatus() const;
    void ResetPath();  // drops the path; the agent comes to a halt
    Vec3 velocity() const;
    // Puts the agent at `position` on the mesh (snapped, the transform
    // baseOffset above it) at once, still heading for its destination; false
    // when no mesh is near.
    bool Warp(Vec3 position);
    bool isOnNavMesh() const { return mesh_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavWorld;
    NavWorld* world_ = nullptr;  // while enabled; the world outlives its scene's objects
    int mesh_ = -1;              // navmesh index in the world, -1 off the mesh
    int slot_ = -1;              // crowd slot
    Vec3 destination_{};
    bool hasDestination_ = false;
    Vec3 lastPlacement_{};  // where it last tried to get onto a mesh
    bool warnedOffMesh_ = false;
};

}  // namespace platform
