#pragma once
// The navigation service: builds each scene's navmeshes when it loads (one
// per NavMeshSurface, or one for the whole scene), logs
// "navmesh <name>: N polys in X ms", and steps the active scene's crowd after
// LateUpdate. Slow builds are kept in the navmesh cache (NavMeshCache.h).
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/nav/NavBuildSettings.h"

namespace platform {

class NavMeshSurface;

class NavigationSystem : public EngineSystem {
public:
    NavigationSystem();
    const char* Name() const override { return "Navigation"; }
    static NavigationSystem* Get();  // null until InstallNavigation

    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnLateUpdate(float dt) override;

    // Builds a navmesh from a triangle soup (or takes it from the cache) and
    // adds it to `scene` under `name`, replacing one of that name.
    bool BuildNavMesh(Scene& scene, const std::string& name, const std::vector<Vec3>& vertices,
                      const std::vector<int>& triangles, const NavBuildSettings& settings,
                      std::string* error = nullptr);
    // Builds one level's navmesh again from the colliders under its surface.
    bool BuildSurface(NavMeshSurface& surface, std::string* error = nullptr);
    // Drops the scene's navmeshes and builds them again from its colliders.
    void RebuildScene(Scene& scene);

    // "" switches the cache off. Default: NavMeshCache::DefaultDirectory().
    void SetCacheDirectory(std::string directory) { cacheDirectory_ = std::move(directory); }
    const std::string& cacheDirectory() const { return cacheDirectory_; }
    double cacheMinBuildMilliseconds = 200;  // quicker builds are not worth a file

    // A navmesh's crowd has room for the agents under its level root (inactive
    // ones included: pools) plus a few, at least 256 and at most this many; a
    // scene that asks for more is warned about once and the rest wait off the mesh.
    static constexpr int kMaxCrowdAgents = 2048;

private:
    std::string cacheDirectory_;
};

// Adds the navigation system to the frame loop once.
void InstallNavigation();

}  // namespace platform
