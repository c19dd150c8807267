#pragma once
// Numbers the builder and the runtime must agree on. A polygon is addressed
// by a 32-bit Detour id: 22 bits for tile and polygon, the rest guard against
// stale ids, so a level trades tile count against polygons per tile.
namespace platform {

constexpr unsigned char kNavGroundArea = 0;     // the one area kind we build
constexpr unsigned short kNavWalkableFlag = 1;  // set on every polygon; queries include it
constexpr int kNavPolyRefBits = 22;             // tile bits + polygon bits
constexpr int kNavMaxTileBits = 14;             // at most 16 384 tiles per navmesh

// Bits needed to number tilesX × tilesZ tiles.
inline int NavTileBits(long long tilesX, long long tilesZ) {
    int bits = 0;
    while (bits < 62 && (1LL << bits) < tilesX * tilesZ) ++bits;
    return bits;
}

}  // namespace platform
