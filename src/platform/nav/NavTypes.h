#pragma once
// Small values that navigation queries and agents hand out.
#include "platform/core/Math.h"

namespace platform {

// How far an agent's path goes.
enum class NavPathStatus {
    Complete = 0,  // reaches the destination
    Partial = 1,   // ends as close as the mesh allows (destination cut off)
    Invalid = 2,   // no path: none asked for, or none found
};

// Where a ray along the navmesh stopped.
struct NavMeshHit {
    Vec3 position{};  // on the mesh
    Vec3 normal{};    // of the edge that stopped it (zero when nothing did)
    float distance = 0;
    bool hit = false;  // true when an edge of the mesh stopped the ray
};

}  // namespace platform
