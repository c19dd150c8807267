#pragma once
// Marks the root of a level: when the scene loads, the enabled, solid, static
// colliders under this object (on the layers of `layerMask`) become one
// navmesh. A scene without any surface gets one navmesh from all its static
// colliders. A surface below another one is its own level, left out of the outer one.
#include "platform/core/Behaviour.h"
#include "platform/nav/NavBuildSettings.h"

namespace platform {

class NavMeshSurface : public Behaviour {
public:
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;  // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float minRegionArea = 2.0f;  // m²
    int tileSize = 128;          // voxels
    int layerMask = -1;          // collider layers that count as level geometry

    NavBuildSettings settings() const;
    // Builds this level's navmesh again from its colliders now (after the level changed).
    bool BuildNavMesh();
};

}  // namespace platform
