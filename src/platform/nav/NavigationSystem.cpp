#include "platform/nav/NavigationSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSceneGeometry.h"
#include "platform/nav/NavWorld.h"

namespace platform {

namespace {

void LogBuilt(const std::string& name, int polys, double ms, bool fromCache) {
    char line[64];
    std::snprintf(line, sizeof(line), " polys in %.1f ms", ms);
    Log::Info("navmesh " + name + ": " + std::to_string(polys) + line + (fromCache ? " (from cache)" : ""));
}

// Crowds are sized when their navmesh is made: room for every agent the
// level holds (pooled zombies are inactive agents under it) and a few copies
// made in play, never less than Detour's usual 256 and never more than the limit.
constexpr int kDefaultCrowd = 256;
constexpr int kCrowdHeadroom = 32;

int CrowdSizeFor(const std::string& meshName, size_t agents) {
    const long long wanted = static_cast<long long>(agents) + kCrowdHeadroom;
    if (wanted > NavigationSystem::kMaxCrowdAgents)
        Log::WarningOnce("nav-crowd:" + meshName,
                         "navmesh " + meshName + ": " + std::to_string(agents) + " agents, more than a crowd holds (" +
                             std::to_string(NavigationSystem::kMaxCrowdAgents) + "); the rest wait off the mesh");
    return static_cast<int>(std::clamp<long long>(wanted, kDefaultCrowd, NavigationSystem::kMaxCrowdAgents));
}

size_t AgentsUnder(GameObject& root) { return root.GetComponentsInChildren<NavMeshAgent>(true).size(); }

}  // namespace

NavigationSystem::NavigationSystem() : cacheDirectory_(NavMeshCache::DefaultDirectory()) {}

NavigationSystem* NavigationSystem::Get() { return FrameLoop::Instance().GetSystem<NavigationSystem>(); }

void InstallNavigation() {
    if (!NavigationSystem::Get()) FrameLoop::Instance().AddSystem(std::make_unique<NavigationSystem>());
}

void NavigationSystem::OnSceneLoaded(Scene& scene) {
    RebuildScene(scene);
    // Agents kept across the load walk on the new scene's navmesh.
    SceneManager& sm = SceneManager::Instance();
    if (&scene != sm.activeScene() || !sm.keptScene()) return;
    for (GameObject* o : sm.keptScene()->Objects())
        for (NavMeshAgent* agent : o->GetComponents<NavMeshAgent>())
            if (agent->IsActiveAndEnabled()) NavWorld::For(scene).Join(*agent);
}

void NavigationSystem::OnSceneUnloading(Scene& scene) {
    if (NavWorld* world = NavWorld::Find(scene)) world->DetachAll();
}

void NavigationSystem::OnLateUpdate(float dt) {
    Scene* scene = SceneManager::Instance().activeScene();
    if (NavWorld* world = scene ? NavWorld::Find(*scene) : nullptr) world->Update(dt);
}

bool NavigationSystem::BuildNavMesh(Scene& scene, const std::string& name, const std::vector<Vec3>& vertices,
                                    const std::vector<int>& triangles, const NavBuildSettings& settings,
                                    std::string* errorOut) {
    auto fail = [&](const std::string& error) {
        Log::Error("navmesh " + name + ": " + error);
        if (errorOut) *errorOut = error;
        return false;
    };
    const bool useCache = !cacheDirectory_.empty() && !triangles.empty();
    const uint64_t key = useCache ? NavMeshCache::Key(vertices, triangles, settings) : 0;
    const std::string cachePath = useCache ? NavMeshCache::PathFor(cacheDirectory_, key) : std::string();

    // A cached build of the same input first; a file that is missing, stale or
    // damaged (or that Detour turns down) means building afresh.
    if (useCache) {
        const auto start = std::chrono::steady_clock::now();
        NavMeshData cached;
        std::string why;
        if (NavMeshCache::Load(cachePath, key, cached, why)) {
            std::string error;
            if (cached.empty() || NavWorld::For(scene).AddMesh(name, cached, error)) {
                LogBuilt(name, cached.polyCount,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                         true);
                return true;
            }
            why = error;
        }
        if (why != "no cache file") Log::Warning("navmesh " + name + ": rebuilding, cache not used: " + why);
    }

    NavBuildResult built = NavMeshBuilder::Build(vertices, triangles, settings);
    if (!built.ok) return fail(built.error);
    LogBuilt(name, built.mesh.polyCount, built.milliseconds, false);
    if (built.mesh.empty()) return true;  // nothing walkable: agents here wait off the mesh
    if (useCache && built.milliseconds >= cacheMinBuildMilliseconds) {
        std::string why;
        if (!NavMeshCache::Save(cachePath, key, built.mesh, why)) Log::Warning("navmesh " + name + ": not cached, " + why);
    }
    std::string error;
    if (!NavWorld::For(scene).AddMesh(name, built.mesh, error)) return fail(error);
    return true;
}

bool NavigationSystem::BuildSurface(NavMeshSurface& surface, std::string* error) {
    GameObject* root = surface.gameObject();
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    NavSceneGeometry::AppendLevel(*root, surface.layerMask, vertices, triangles);
    NavWorld::For(*root->scene()).maxAgentsPerCrowd = CrowdSizeFor(root->name, AgentsUnder(*root));
    return BuildNavMesh(*root->scene(), root->name, vertices, triangles, surface.settings(), error);
}

void NavigationSystem::RebuildScene(Scene& scene) {
    NavWorld& world = NavWorld::For(scene);
    world.Clear();
    std::set<std::string> names;
    bool anySurface = false;
    for (GameObject* o : scene.Objects()) {
        NavMeshSurface* surface = o->GetComponent<NavMeshSurface>();
        if (!surface || !surface->IsEnabled() || !o->activeInHierarchy()) continue;
        anySurface = true;
        // Two level roots of one name still get a navmesh each.
        std::string name = o->name;
        for (int n = 2; names.count(name); ++n) name = o->name + " (" + std::to_string(n) + ")";
        names.insert(name);
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
        NavSceneGeometry::AppendLevel(*o, surface->layerMask, vertices, triangles);
        world.maxAgentsPerCrowd = CrowdSizeFor(name, AgentsUnder(*o));
        BuildNavMesh(scene, name, vertices, triangles, surface->settings());
    }
    if (anySurface || !NavSceneGeometry::Available()) return;
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    NavSceneGeometry::AppendScene(scene, vertices, triangles);
    size_t agents = 0;
    for (GameObject* o : scene.Objects()) agents += o->GetComponents<NavMeshAgent>().size();
    world.maxAgentsPerCrowd = CrowdSizeFor(scene.name(), agents);
    if (!triangles.empty()) BuildNavMesh(scene, scene.name(), vertices, triangles, NavBuildSettings{});
}

}  // namespace platform
