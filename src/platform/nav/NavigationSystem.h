#pragma once
// The navigation service: builds each scene's navmeshes when it loads (one
// per NavMeshSurface, or one for the whole scene), logs
// "navmesh <name>: N polys in X ms", and steps the active scene's crowd after
// LateUpdate.
//
// A navmesh is built once per geometry: every build is kept in memory for the
// rest of the run and on disk (NavMeshCache.h), both keyed by a hash of the
// level's triangles and settings, so reloading a scene reuses its meshes and
// a changed level rebuilds only its own. Levels that neither cache holds are
// built in parallel on worker threads.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMeshData.h"

namespace platform {

class NavMeshSurface;

// Where the navmeshes of the last builds came from (tests, benchmarks, the log).
struct NavBuildCounts {
    int reused = 0;    // from memory: built or read earlier in this run
    int fromDisk = 0;  // read from the cache folder
    int built = 0;     // built with Recast
};

class NavigationSystem : public EngineSystem {
public:
    NavigationSystem();
    const char* Name() const override { return "Navigation"; }
    static NavigationSystem* Get();  // null until InstallNavigation

    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnLateUpdate(float dt) override;

    // Builds a navmesh from a triangle soup (or takes it from a cache) and
    // adds it to `scene` under `name`, replacing one of that name.
    bool BuildNavMesh(Scene& scene, const std::string& name, const std::vector<Vec3>& vertices,
                      const std::vector<int>& triangles, const NavBuildSettings& settings,
                      std::string* error = nullptr);
    // Builds one level's navmesh again from the colliders under its surface.
    bool BuildSurface(NavMeshSurface& surface, std::string* error = nullptr);
    // Drops the scene's navmeshes and builds them again from its colliders.
    void RebuildScene(Scene& scene);

    // "" switches the disk cache off. Default: NavMeshCache::DefaultDirectory().
    void SetCacheDirectory(std::string directory) { cacheDirectory_ = std::move(directory); }
    const std::string& cacheDirectory() const { return cacheDirectory_; }
    // Forgets the meshes kept in memory (the next load reads the disk or builds).
    void ClearMemoryCache();
    int memoryCacheSize() const { return static_cast<int>(memory_.size()); }
    // Totals since the system was installed.
    const NavBuildCounts& counts() const { return counts_; }

    int maxBuildThreads = 4;       // levels built at once when none is cached
    int memoryCacheCapacity = 32;  // meshes kept in memory; the oldest goes first

    // A navmesh's crowd has room for the agents under its level root (inactive
    // ones included: pools) plus a few, at least 256 and at most this many; a
    // scene that asks for more is warned about once and the rest wait off the mesh.
    static constexpr int kMaxCrowdAgents = 2048;

private:
    struct Job;
    void RunJobs(std::vector<Job>& jobs);
    bool Finish(Scene& scene, Job& job, std::string* error);
    void Remember(uint64_t key, std::shared_ptr<const NavMeshData> mesh);

    std::string cacheDirectory_;
    std::unordered_map<uint64_t, std::shared_ptr<const NavMeshData>> memory_;
    std::deque<uint64_t> memoryOrder_;  // oldest first
    NavBuildCounts counts_;
};

// Adds the navigation system to the frame loop once.
void InstallNavigation();

}  // namespace platform
