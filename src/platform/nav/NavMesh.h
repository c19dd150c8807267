#pragma once
// Path queries on the active scene's navmeshes. Points are snapped to the
// mesh within 2 m sideways and 3 m up or down, so a point at chest height
// above the floor (a player's or an object's position) works as it is.
//
// The console's `walk-to NAME TIMEOUT_S` walks the player along CalculatePath:
// one path from where the player stands to the object, as corners to walk
// through in order, failing with a reason when there is none.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavTypes.h"

namespace platform {

class NavMesh {
public:
    // The corners of the shortest path: the first is `from` and the last `to`,
    // both snapped onto the mesh. False (and `error` says why, corners empty)
    // when there is no navmesh, either end is off it, or `to` cannot be reached.
    static bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, std::string* error = nullptr);
    // The nearest point on the mesh within `maxDistance` of `position`.
    static bool SamplePosition(Vec3 position, float maxDistance, Vec3& out);
    // Walks a straight line along the mesh from `from` toward `to` (heights
    // ignored); true when an edge of the mesh (a wall, a drop) stops it first.
    // A start off the mesh counts as stopped at once.
    static bool Raycast(Vec3 from, Vec3 to, NavMeshHit& hit);
    static bool IsAvailable();  // the active scene has a navmesh
    static int PolyCount();     // polygons of the active scene's navmeshes
};

}  // namespace platform
