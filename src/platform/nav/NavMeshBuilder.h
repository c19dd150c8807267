#pragma once
// Builds a navmesh from a world-space triangle soup with Recast: voxelize,
// keep what an agent of the given size can stand on, and turn it into Detour
// tiles. Pure function of its input: no scene, no cache (NavMeshCache does that).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMeshData.h"

namespace platform {

struct NavBuildResult {
    bool ok = false;
    std::string error;        // why it failed (bad settings, bad indices, level too large …)
    NavMeshData mesh;         // empty when nothing is walkable (that is not an error)
    double milliseconds = 0;  // wall time of the build
};

class NavMeshBuilder {
public:
    // `triangles` holds three vertex indices per triangle. Faces count as
    // walkable from above whichever way they are wound, because collider
    // shapes do not agree on a winding.
    static NavBuildResult Build(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                const NavBuildSettings& settings);
    // Empty when the settings can be built with, else what is wrong with them.
    static std::string CheckSettings(const NavBuildSettings& settings);
};

}  // namespace platform
