/*
 * Ties a level's surface settings to the navigation system: the fields are registered under the
 * names given below, settings() packs the build values, and BuildNavMesh hands the whole component
 * to the installed NavigationSystem.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavigationSystem.h"

namespace platform {

EMBERLINE_REGISTER(NavMeshSurface, Behaviour) {
    t.Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("maxClimb", &NavMeshSurface::maxClimb)
        .Field("maxSlope", &NavMeshSurface::maxSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("minRegionArea", &NavMeshSurface::minRegionArea)
        .Field("tileSize", &NavMeshSurface::tileSize)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

// layerMask is not copied, as it picks colliders and does not shape the build. A setting left out
// of this list would silently keep the default of NavBuildSettings.
NavBuildSettings NavMeshSurface::settings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.maxClimb = maxClimb;
    s.maxSlope = maxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.minRegionArea = minRegionArea;
    s.tileSize = tileSize;
    return s;
}

bool NavMeshSurface::BuildNavMesh() {
    NavigationSystem* nav = NavigationSystem::Get();
    if (!nav) {
        Log::Error("NavMeshSurface.BuildNavMesh: navigation is not installed");
        return false;
    }
    return nav->BuildSurface(*this);
}

}  // namespace platform
