#pragma once
// A built navmesh as plain bytes: the Detour tiles of one level and the grid
// they sit on. This is what the builder produces, what the cache stores and
// what a scene's navigation world loads.
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavBuildSettings.h"

namespace platform {

struct NavMeshTile {
    int x = 0;                        // tile column (along +X)
    int z = 0;                        // tile row (along +Z)
    std::vector<unsigned char> data;  // one Detour tile
};

struct NavMeshData {
    NavBuildSettings settings;
    Vec3 origin{};            // corner of tile (0, 0)
    float tileWorldSize = 0;  // metres per tile side
    int tilesX = 0;
    int tilesZ = 0;
    int polyCount = 0;
    std::vector<NavMeshTile> tiles;

    bool empty() const { return tiles.empty(); }
};

}  // namespace platform
