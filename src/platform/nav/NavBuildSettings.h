#pragma once
// What a navmesh is built for: the size of the walker and the resolution of
// the voxel grid the level is sampled on. The defaults fit a zombie or the
// player (0.4 m wide, 1.8 m tall, steps up 0.4 m, walks 45° slopes).
namespace platform {

struct NavBuildSettings {
    float agentRadius = 0.4f;    // metres kept clear of walls
    float agentHeight = 1.8f;    // metres of headroom needed
    float maxClimb = 0.4f;       // highest step walked up, metres
    float maxSlope = 45.0f;      // steepest walkable slope, degrees
    float cellSize = 0.2f;       // horizontal voxel size, metres
    float cellHeight = 0.1f;     // vertical voxel size, metres
    float minRegionArea = 2.0f;  // walkable islands smaller than this (m²) are dropped
    int tileSize = 128;          // voxels per tile side; big levels are split into tiles

    template <class V>
    static void Reflect(V& v) {
        v("agentRadius", &NavBuildSettings::agentRadius);
        v("agentHeight", &NavBuildSettings::agentHeight);
        v("maxClimb", &NavBuildSettings::maxClimb);
        v("maxSlope", &NavBuildSettings::maxSlope);
        v("cellSize", &NavBuildSettings::cellSize);
        v("cellHeight", &NavBuildSettings::cellHeight);
        v("minRegionArea", &NavBuildSettings::minRegionArea);
        v("tileSize", &NavBuildSettings::tileSize);
    }
};

}  // namespace platform
