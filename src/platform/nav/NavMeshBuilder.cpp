/*
 * Turns a triangle soup into Detour tiles. Build checks the input, measures the level, marks which
 * faces are flat enough, and hands each triangle to the tiles it touches; worker threads then run
 * BuildTile, which takes one tile through the Recast stages and packs the result. The workers
 * share the Soup read-only and each writes its own TileOutput. Build joins them before it gathers
 * the outputs in grid order, and an error in one tile fails the whole build.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/nav/NavMeshLimits.h"

namespace platform {

namespace {

// Recast reports its failures through the context; keep the first error line.
class BuildContext : public rcContext {
public:
    // Logging stays enabled because doLog is how the error text is caught; the timers are not
    // needed.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string error;

protected:
    // The message is taken by its length. Later errors are dropped, so the text names the step
    // that failed first.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<size_t>(len));
    }
};

// Deleter for unique_ptr: Recast objects must go back through Recast's own free functions, and
// this way the early returns in BuildTile release them too. The four structs below do the same for
// the other types.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The input, flattened for Recast, with what every tile needs to know.
struct Soup {
    // Holds every input vertex, used or not, so that the indices in tris stay valid without
    // renumbering.
    std::vector<float> verts;                   // x, y, z per vertex
    std::vector<int> tris;                      // as given
    std::vector<unsigned char> areas;           // walkable or not, per triangle
    // Tiles are stored row by row: tile (x, z) is at z * tilesX + x. A triangle near a seam is
    // listed in several tiles.
    std::vector<std::vector<int>> trisPerTile;  // triangle indices (not vertex indices) per tile
    float bmin[3]{}, bmax[3]{};
};

// Three outcomes: built is true and tile is filled; built is false with no error, for an empty
// tile; or error is set and the build fails.
struct TileOutput {
    bool built = false;  // false: nothing walkable in this tile
    std::string error;
    NavMeshTile tile;
    int polyCount = 0;
};

// Converts the settings from metres to the voxel units Recast works in and places the tile's box
// in the world.
rcConfig TileConfig(const NavBuildSettings& s, const Soup& soup, float tileWorld, int tx, int tz) {
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so voxels never make the agent smaller or
    // a better climber than asked. With 0.15 m cells, a radius of 0.4 m is 2.67 cells and becomes
    // 3, while a climb of 0.4 m at a cellHeight of 0.15 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Square metres to cells: 2 m² with 0.25 m cells is 2 / 0.0625 = 32 cells. The merge size
    // below is given in cells directly, so its real area changes with cellSize.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // The border lets a tile see the walls just outside it, so agents keep
    // their distance across tile seams too.
    cfg.borderSize = cfg.walkableRadius + 3;
    // The height here is the grid's extent along z, not up. With tileSize 64 and a border of 6,
    // the grid is 76 x 76 cells.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The box is the tile plus its border on all four sides. With a 16 m tile, a 1.5 m border and
    // the level starting at 0, tile 1 spans 14.5 to 33.5: 19 m, which is 76 cells of 0.25 m.
    cfg.bmin[0] = soup.bmin[0] + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[1] = soup.bmin[1];
    cfg.bmin[2] = soup.bmin[2] + static_cast<float>(tz) * tileWorld - border;
    cfg.bmax[0] = soup.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = soup.bmax[1];
    cfg.bmax[2] = soup.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;
    return cfg;
}

// Runs on several threads at once, so it only reads its arguments and keeps all Recast state in
// locals. The caller sees failure through error, not through built.
TileOutput BuildTile(const NavBuildSettings& s, const Soup& soup, float tileWorld, int tx, int tz, int tilesX,
                     int maxPolysPerTile) {
    TileOutput out;
    const std::vector<int>& triIds = soup.trisPerTile[static_cast<size_t>(tz * tilesX + tx)];
    if (triIds.empty()) return out;

    rcConfig cfg = TileConfig(s, soup, tileWorld, tx, tz);
    BuildContext ctx;
    // Adds Recast's own message when one was logged, then returns a copy of out with built still
    // false.
    auto fail = [&](const char* step) {
        out.error = std::string("recast ") + step + " failed" + (ctx.error.empty() ? "" : ": " + ctx.error);
        return out;
    };

    // 1. Voxelize the triangles that touch this tile (border included).
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    // Recast wants one contiguous index list, so this tile's triangles are copied out. Triangle t
    // owns indices t * 3 to t * 3 + 2: triangle 5 is 15, 16 and 17. The vertices are passed whole
    // and need no copy.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triIds.size() * 3);
    areas.reserve(triIds.size());
    for (int t : triIds) {
        tris.insert(tris.end(), soup.tris.begin() + t * 3, soup.tris.begin() + t * 3 + 3);
        areas.push_back(soup.areas[static_cast<size_t>(t)]);
    }
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return fail("rasterization");

    // 2. Keep only what an agent can stand on: steps it can climb, no low
    //    ceilings, no ledges.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // Has to come after the low-hanging filter, which can mark spans walkable again and would undo
    // the ledges removed here.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield");
    // The compact form replaces the span heightfield from here on; freeing it now keeps peak
    // memory down while several tiles are in progress.
    solid.reset();
    // 3. Shrink by the agent radius so an agent's centre on the mesh keeps
    //    its body out of the walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");
    // The region step grows its regions from these distances, so this must run first, and after
    // the erosion that changes the walkable area.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

    // 4. Regions to outlines to convex polygons, plus a detail mesh for height.
    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("contours");
    // The tile had geometry, but nothing walkable survived the filters and the erosion. That is an
    // empty tile, not a failure.
    if (cset->nconts == 0) return out;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh");
    if (pmesh->npolys == 0) return out;
    // Polygon and tile index share the bits of one reference, so a tile beyond this limit would
    // hold polygons that no reference can name.
    if (pmesh->npolys > maxPolysPerTile) {
        out.error = "a navmesh tile has " + std::to_string(pmesh->npolys) + " polygons, more than the " +
                    std::to_string(maxPolysPerTile) + " a tile can address; lower tileSize";
        return out;
    }
    // Detour filters select polygons by their flags, so one left at zero would be passed over by
    // queries.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->areas[i] = kNavGroundArea;
        pmesh->flags[i] = kNavWalkableFlag;
    }

    // 5. Pack it as a Detour tile.
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in metres, straight from the settings, unlike the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    params.tileX = tx;
    // Detour calls its second grid axis y; here it runs along world z.
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds, so neighbouring tiles meet exactly at
    // the seam.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        out.error = "detour could not pack a tile (" + std::to_string(pmesh->nverts) + " vertices)";
        return out;
    }
    out.tile.x = tx;
    out.tile.z = tz;
    // Copies the tile into memory the result owns, then returns Detour's buffer through the
    // matching dtFree.
    out.tile.data.assign(data, data + size);
    dtFree(data);
    out.polyCount = pmesh->npolys;
    out.built = true;
    return out;
}

// Has to pass before Build indexes the vertices. Vertices that no triangle uses are checked too,
// since the whole array goes to Recast.
std::string CheckInput(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
    if (triangles.size() % 3 != 0)
        return "triangle index count " + std::to_string(triangles.size()) + " is not a multiple of 3";
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size())
            return "triangle index " + std::to_string(i) + " is out of range (" + std::to_string(vertices.size()) +
                   " vertices)";
    for (const Vec3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not a finite number";
    return {};
}

}  // namespace

// Reports the first bad setting. Each float needs the finite test because NaN makes every ordering
// comparison false: NaN < 0.01f would let it through. The cell sizes must be above zero because
// they are divided by later.
std::string NavMeshBuilder::CheckSettings(const NavBuildSettings& s) {
    auto finite = [](float f) { return std::isfinite(f); };
    if (!finite(s.cellSize) || s.cellSize < 0.01f) return "cellSize must be at least 0.01 m";
    if (!finite(s.cellHeight) || s.cellHeight < 0.01f) return "cellHeight must be at least 0.01 m";
    if (!finite(s.agentRadius) || s.agentRadius < 0) return "agentRadius must not be negative";
    if (!finite(s.agentHeight) || s.agentHeight <= 0) return "agentHeight must be positive";
    if (!finite(s.maxClimb) || s.maxClimb < 0) return "maxClimb must not be negative";
    // 90 is excluded because its cosine is about 0, which would make even vertical walls count as
    // walkable.
    if (!finite(s.maxSlope) || s.maxSlope < 0 || s.maxSlope >= 90) return "maxSlope must be in [0, 90) degrees";
    if (!finite(s.minRegionArea) || s.minRegionArea < 0) return "minRegionArea must not be negative";
    if (s.tileSize < 16 || s.tileSize > 1024) return "tileSize must be 16 to 1024 voxels";
    return {};
}

NavBuildResult NavMeshBuilder::Build(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                                     const NavBuildSettings& settings) {
    const auto start = std::chrono::steady_clock::now();
    NavBuildResult result;
    result.mesh.settings = settings;
    // Each return goes through here so that the time is set on failures too. It moves the result
    // out, so nothing may use result afterwards.
    auto finish = [&]() -> NavBuildResult {
        result.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return std::move(result);
    };
    result.error = CheckSettings(settings);
    if (result.error.empty()) result.error = CheckInput(vertices, triangles);
    if (!result.error.empty()) return finish();
    // No triangles is a valid, empty level. It has to leave here, since the bounds below would
    // stay infinite.
    if (triangles.empty()) {
        result.ok = true;
        return finish();
    }

    Soup soup;
    soup.verts.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) soup.verts.insert(soup.verts.end(), {v.x, v.y, v.z});
    soup.tris = triangles;
    const size_t triCount = triangles.size() / 3;

    // Bounds of what the triangles use, and which faces can be stood on.
    soup.bmin[0] = soup.bmin[1] = soup.bmin[2] = INFINITY;
    soup.bmax[0] = soup.bmax[1] = soup.bmax[2] = -INFINITY;
    // The least upward part of a unit normal that still counts as ground. With maxSlope 60 it is
    // 0.5: a 45 degree face has 0.71 and passes, a 70 degree face has 0.34 and does not.
    const float minUp = std::cos(settings.maxSlope * kDeg2Rad);
    soup.areas.resize(triCount);
    for (size_t t = 0; t < triCount; ++t) {
        const Vec3 a = vertices[static_cast<size_t>(triangles[t * 3])];
        const Vec3 b = vertices[static_cast<size_t>(triangles[t * 3 + 1])];
        const Vec3 c = vertices[static_cast<size_t>(triangles[t * 3 + 2])];
        for (const Vec3& v : {a, b, c}) {
            soup.bmin[0] = std::min(soup.bmin[0], v.x);
            soup.bmin[1] = std::min(soup.bmin[1], v.y);
            soup.bmin[2] = std::min(soup.bmin[2], v.z);
            soup.bmax[0] = std::max(soup.bmax[0], v.x);
            soup.bmax[1] = std::max(soup.bmax[1], v.y);
            soup.bmax[2] = std::max(soup.bmax[2], v.z);
        }
        const Vec3 n = Cross(b - a, c - a);
        const float len = n.Length();
        // The length test keeps zero-area triangles from dividing by zero. Faces that are too
        // steep stay in the soup as RC_NULL_AREA, because they still have to block as walls.
        soup.areas[t] = (len > 1e-12f && std::fabs(n.y) / len >= minUp) ? RC_WALKABLE_AREA : RC_NULL_AREA;
    }
    // Recast stores span heights in a limited number of bits, so the level's height in voxels must
    // fit.
    if ((soup.bmax[1] - soup.bmin[1]) / settings.cellHeight >= static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        result.error = "the level is too tall for cellHeight " + std::to_string(settings.cellHeight);
        return finish();
    }

    // The tile grid over the level.
    const float tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    // Worked out in double and capped before the cast, because converting a float too large for
    // the integer type is undefined. A 100 m level with 16 m tiles gives 6.25, so 7 tiles; a level
    // with no extent along an axis still gets one.
    const double spanX = std::ceil((static_cast<double>(soup.bmax[0]) - soup.bmin[0]) / tileWorld);
    const double spanZ = std::ceil((static_cast<double>(soup.bmax[2]) - soup.bmin[2]) / tileWorld);
    const long long wantX = std::max(1LL, static_cast<long long>(std::min(spanX, 1e9)));
    const long long wantZ = std::max(1LL, static_cast<long long>(std::min(spanZ, 1e9)));
    const int tileBits = NavTileBits(wantX, wantZ);
    if (tileBits > kNavMaxTileBits) {
        result.error = "the level needs " + std::to_string(wantX) + " x " + std::to_string(wantZ) +
                       " navmesh tiles, more than a navmesh holds; raise tileSize or cellSize";
        return finish();
    }
    const int tilesX = static_cast<int>(wantX);
    const int tilesZ = static_cast<int>(wantZ);
    // Bits not needed to number tiles go to polygons, so each further tile bit halves what one
    // tile may hold.
    const int maxPolysPerTile = 1 << (kNavPolyRefBits - tileBits);

    // Hand each triangle to every tile whose bordered area it touches.
    const float border = static_cast<float>(static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3) *
                         settings.cellSize;
    soup.trisPerTile.resize(static_cast<size_t>(tilesX * tilesZ));
    for (size_t t = 0; t < triCount; ++t) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            const Vec3& v = vertices[static_cast<size_t>(triangles[t * 3 + static_cast<size_t>(k)])];
            lo[0] = std::min(lo[0], v.x);
            lo[1] = std::min(lo[1], v.z);
            hi[0] = std::max(hi[0], v.x);
            hi[1] = std::max(hi[1], v.z);
        }
        // A triangle from x 15 to 15.5, with 16 m tiles and a 1.5 m border, reaches from 13.5 to
        // 17 and so goes to tiles 0 and 1. The clamps drop the part of the border that hangs over
        // the edge of the grid.
        const int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - border - soup.bmin[0]) / tileWorld)));
        const int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((hi[0] + border - soup.bmin[0]) / tileWorld)));
        const int z0 = std::max(0, static_cast<int>(std::floor((lo[1] - border - soup.bmin[2]) / tileWorld)));
        const int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((hi[1] + border - soup.bmin[2]) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                soup.trisPerTile[static_cast<size_t>(z * tilesX + x)].push_back(static_cast<int>(t));
    }

    // Tiles are independent: build them on a few threads.
    const int tileCount = tilesX * tilesZ;
    std::vector<TileOutput> outputs(static_cast<size_t>(tileCount));
    // Each fetch hands out an index once, so no two workers build the same tile or write the same
    // output, and no lock is needed. With 7 tiles per row, index 9 is tile x 2, z 1.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < tileCount; i = next++)
            outputs[static_cast<size_t>(i)] =
                BuildTile(settings, soup, tileWorld, i % tilesX, i / tilesX, tilesX, maxPolysPerTile);
    };
    // hardware_concurrency may return 0 when it is unknown, hence the inner max. There are never
    // more threads than tiles.
    const int workers = std::min({tileCount, 8, std::max(1, static_cast<int>(std::thread::hardware_concurrency()))});
    if (workers <= 1) {
        work();
    } else {
        std::vector<std::thread> threads;
        for (int i = 0; i < workers; ++i) threads.emplace_back(work);
        for (auto& t : threads) t.join();
    }

    NavMeshData& mesh = result.mesh;
    mesh.origin = {soup.bmin[0], soup.bmin[1], soup.bmin[2]};
    mesh.tileWorldSize = tileWorld;
    mesh.tilesX = tilesX;
    mesh.tilesZ = tilesZ;
    // Going by index rather than by finishing time keeps the tile order, and the error reported,
    // independent of thread timing.
    for (TileOutput& o : outputs) {
        if (!o.error.empty()) {
            result.error = o.error;
            mesh.tiles.clear();
            mesh.polyCount = 0;
            return finish();
        }
        // Empty tiles are left out, so the list can be shorter than tilesX * tilesZ; each tile
        // carries its own x and z.
        if (!o.built) continue;
        mesh.polyCount += o.polyCount;
        mesh.tiles.push_back(std::move(o.tile));
    }
    result.ok = true;
    return finish();
}

}  // namespace platform
