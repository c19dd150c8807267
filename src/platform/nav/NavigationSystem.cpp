/*
 * Turns level geometry into navmeshes and hands them to the scene's NavWorld. A build passes
 * through three stages: the calling thread fills Jobs with triangles, settings and a hash key and
 * looks the key up in memory_; RunJobs loads or builds what is still lacking, on several threads
 * if worthwhile; Finish, back on the calling thread, adds each mesh to the world, counts it,
 * remembers it and logs it. memory_, memoryOrder_, counts_ and the world have no lock, so they are
 * used only before and after RunJobs. The scene callbacks start a build on load, step the active
 * scene's crowd and detach agents on unload.
 */
#include "platform/nav/NavigationSystem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <thread>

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

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Only the short fixed part goes through the 64-byte buffer; the name is joined as a std::string,
// so a long one is not cut off.
void LogBuilt(const std::string& name, int polys, double ms, const char* from) {
    char line[64];
    std::snprintf(line, sizeof(line), " polys in %.1f ms", ms);
    Log::Info("navmesh " + name + ": " + std::to_string(polys) + line + from);
}

// Crowds are sized when their navmesh is made: room for every agent the
// level holds (pooled zombies are inactive agents under it) and a few copies
// made in play, never less than Detour's usual 256 and never more than the limit.
constexpr int kDefaultCrowd = 256;
constexpr int kCrowdHeadroom = 32;

// 40 agents want 72 places and get 256; 300 get 332; 3000 want 3032, which logs the warning and
// gives 2048.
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

// One level's navmesh on its way into a scene.
struct NavigationSystem::Job {
    // Besides the counter and the log suffix, this decides what Finish does when the world refuses
    // the mesh: Memory and Disk lead to a fresh build, Built is a failure.
    enum class Source { Memory, Disk, Built };
    std::string name;
    // Kept after the mesh is made, since Finish may have to build again from them.
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    NavBuildSettings settings;
    // Hash of vertices, triangles and settings but not of the name, so a renamed level, or a
    // second one with the same geometry, finds the same mesh.
    uint64_t key = 0;
    std::shared_ptr<const NavMeshData> mesh;  // null until found or built
    Source source = Source::Built;
    // When false, mesh is still null and must not be dereferenced.
    bool ok = true;
    std::string error;                  // why the build failed
    std::vector<std::string> warnings;  // logged on the main thread
    double milliseconds = 0;
};

NavigationSystem::NavigationSystem() : cacheDirectory_(NavMeshCache::DefaultDirectory()) {}

NavigationSystem* NavigationSystem::Get() { return FrameLoop::Instance().GetSystem<NavigationSystem>(); }

void InstallNavigation() {
    if (!NavigationSystem::Get()) FrameLoop::Instance().AddSystem(std::make_unique<NavigationSystem>());
}

// The build comes first so that kept agents find a navmesh to stand on when they join.
void NavigationSystem::OnSceneLoaded(Scene& scene) {
    RebuildScene(scene);
    // Agents kept across the load walk on the new scene's navmesh.
    SceneManager& sm = SceneManager::Instance();
    if (&scene != sm.activeScene() || !sm.keptScene()) return;
    for (GameObject* o : sm.keptScene()->Objects())
        for (NavMeshAgent* agent : o->GetComponents<NavMeshAgent>())
            if (agent->IsActiveAndEnabled()) NavWorld::For(scene).Join(*agent);
}

// Find rather than For: a scene that never had a world should not get one just to be unloaded.
void NavigationSystem::OnSceneUnloading(Scene& scene) {
    if (NavWorld* world = NavWorld::Find(scene)) world->DetachAll();
}

void NavigationSystem::OnLateUpdate(float dt) {
    Scene* scene = SceneManager::Instance().activeScene();
    if (NavWorld* world = scene ? NavWorld::Find(*scene) : nullptr) world->Update(dt);
}

void NavigationSystem::ClearMemoryCache() {
    memory_.clear();
    memoryOrder_.clear();
}

// Storing a key again swaps its mesh but keeps its place in the queue, so eviction goes by first
// arrival, not last use. With a capacity of 32, the 33rd key pushes out the first. A capacity of 0
// or less stores nothing new and leaves what is held.
void NavigationSystem::Remember(uint64_t key, std::shared_ptr<const NavMeshData> mesh) {
    if (memoryCacheCapacity <= 0) return;
    if (memory_.insert_or_assign(key, std::move(mesh)).second) memoryOrder_.push_back(key);
    while (static_cast<int>(memoryOrder_.size()) > memoryCacheCapacity) {
        memory_.erase(memoryOrder_.front());
        memoryOrder_.pop_front();
    }
}

// Levels not in memory: each read from the cache folder, else built (and
// written there for the next run), several at once. Runs off the main
// thread, so it touches nothing but the jobs and the cache files.
void NavigationSystem::RunJobs(std::vector<Job>& jobs) {
    // These point into jobs, so the vector must not grow or shrink until the workers are joined.
    std::vector<Job*> pending;
    for (Job& job : jobs)
        if (!job.mesh) pending.push_back(&job);
    if (pending.empty()) return;
    const std::string directory = cacheDirectory_;
    auto run = [&directory](Job& job) {
        const auto start = std::chrono::steady_clock::now();
        // A job without triangles skips the disk both ways.
        const bool useDisk = !directory.empty() && !job.triangles.empty();
        const std::string path = useDisk ? NavMeshCache::PathFor(directory, job.key) : std::string();
        if (useDisk) {
            // A file that is missing, stale or damaged means building afresh.
            auto cached = std::make_shared<NavMeshData>();
            std::string why;
            if (NavMeshCache::Load(path, job.key, *cached, why)) {
                job.mesh = std::move(cached);
                job.source = Job::Source::Disk;
                job.milliseconds = MillisecondsSince(start);
                return;
            }
            // A missing file is normal on a first run and gives no warning. The test compares
            // text, so it depends on the exact wording NavMeshCache::Load reports. Warnings wait
            // in the job because this may be a worker thread.
            if (why != "no cache file") job.warnings.push_back("rebuilding, cache not used: " + why);
        }
        NavBuildResult built = NavMeshBuilder::Build(job.vertices, job.triangles, job.settings);
        job.milliseconds = built.milliseconds;
        job.source = Job::Source::Built;
        if (!built.ok) {
            job.ok = false;
            job.error = built.error;
            return;
        }
        // Must come before the move below, which empties built.mesh. A failed save costs only a
        // warning; the mesh is still used.
        if (useDisk && !built.mesh.empty()) {
            std::string why;
            if (!NavMeshCache::Save(path, job.key, built.mesh, why)) job.warnings.push_back("not cached, " + why);
        }
        job.mesh = std::make_shared<NavMeshData>(std::move(built.mesh));
    };
    // 6 pending jobs, a limit of 4 and 8 cores give 4 threads. hardware_concurrency may return 0
    // when unknown, hence the inner max.
    const int threads = std::min({static_cast<int>(pending.size()), std::max(1, maxBuildThreads),
                                  std::max(1, static_cast<int>(std::thread::hardware_concurrency()))});
    if (threads <= 1) {
        for (Job* job : pending) run(*job);
        return;
    }
    // Each next++ hands out an index once, so no two threads get the same job and the jobs need no
    // lock. A thread that finishes early takes the next one.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < pending.size(); i = next++) run(*pending[i]);
    };
    std::vector<std::thread> workers;
    // One fewer than threads, because the calling thread works too.
    workers.reserve(static_cast<size_t>(threads - 1));
    for (int i = 1; i < threads; ++i) workers.emplace_back(work);
    work();
    // The workers use locals of this function by reference, so they must end before it returns;
    // joining also makes their results visible to the caller.
    for (std::thread& t : workers) t.join();
}

// Back on the main thread: the job's mesh joins the scene and the memory cache.
bool NavigationSystem::Finish(Scene& scene, Job& job, std::string* errorOut) {
    auto fail = [&](const std::string& error) {
        Log::Error("navmesh " + job.name + ": " + error);
        if (errorOut) *errorOut = error;
        return false;
    };
    for (const std::string& w : job.warnings) Log::Warning("navmesh " + job.name + ": " + w);
    // Checked before job.mesh is touched, which is null after a failed build.
    if (!job.ok) return fail(job.error);
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    // An empty mesh is no error: it is not added to the world, yet it is counted and remembered
    // like the others.
    if (!job.mesh->empty() && !NavWorld::For(scene).AddMesh(job.name, *job.mesh, error)) {
        // Building again from the same input would give nothing new.
        if (job.source == Job::Source::Built) return fail(error);
        // Detour turned down a cached mesh: never trust it again, build afresh.
        Log::Warning("navmesh " + job.name + ": rebuilding, cache not used: " + error);
        memory_.erase(job.key);
        // This rebuild runs on the calling thread and blocks it; saving then writes to the path of
        // the refused file.
        NavBuildResult built = NavMeshBuilder::Build(job.vertices, job.triangles, job.settings);
        if (!built.ok) return fail(built.error);
        job.mesh = std::make_shared<NavMeshData>(std::move(built.mesh));
        job.source = Job::Source::Built;
        job.milliseconds = built.milliseconds;
        if (!cacheDirectory_.empty() && !job.mesh->empty()) {
            std::string why;
            if (!NavMeshCache::Save(NavMeshCache::PathFor(cacheDirectory_, job.key), job.key, *job.mesh, why))
                Log::Warning("navmesh " + job.name + ": not cached, " + why);
        }
        if (!job.mesh->empty() && !NavWorld::For(scene).AddMesh(job.name, *job.mesh, error)) return fail(error);
    }
    const char* from = "";
    switch (job.source) {
        case Job::Source::Memory:
            ++counts_.reused;
            from = " (reused)";
            break;
        case Job::Source::Disk:
            ++counts_.fromDisk;
            from = " (from cache)";
            break;
        case Job::Source::Built: ++counts_.built; break;
    }
    // Failures have returned by now, so they are neither counted nor remembered. A mesh read from
    // disk is stored too, sparing the next load the file.
    Remember(job.key, job.mesh);
    LogBuilt(job.name, job.mesh->polyCount, job.milliseconds + MillisecondsSince(start), from);
    return true;
}

// Leaves the crowd size alone: the new mesh gets whatever maxAgentsPerCrowd the scene's world
// holds at the time. Blocks until the mesh is added or has failed.
bool NavigationSystem::BuildNavMesh(Scene& scene, const std::string& name, const std::vector<Vec3>& vertices,
                                    const std::vector<int>& triangles, const NavBuildSettings& settings,
                                    std::string* errorOut) {
    std::vector<Job> jobs(1);
    Job& job = jobs[0];
    job.name = name;
    job.vertices = vertices;
    job.triangles = triangles;
    job.settings = settings;
    job.key = NavMeshCache::Key(vertices, triangles, settings);
    if (auto it = memory_.find(job.key); it != memory_.end()) {
        job.mesh = it->second;
        job.source = Job::Source::Memory;
    }
    RunJobs(jobs);
    return Finish(scene, job, errorOut);
}

bool NavigationSystem::BuildSurface(NavMeshSurface& surface, std::string* error) {
    GameObject* root = surface.gameObject();
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    NavSceneGeometry::AppendLevel(*root, surface.layerMask, vertices, triangles);
    // Set before the build because the world reads it when the mesh is added.
    NavWorld::For(*root->scene()).maxAgentsPerCrowd = CrowdSizeFor(root->name, AgentsUnder(*root));
    return BuildNavMesh(*root->scene(), root->name, vertices, triangles, surface.settings(), error);
}

void NavigationSystem::RebuildScene(Scene& scene) {
    NavWorld& world = NavWorld::For(scene);
    // AddMesh replaces by name only, so without this the mesh of a level that is gone or switched
    // off would stay.
    world.Clear();
    std::vector<Job> jobs;
    std::vector<size_t> crowdAgents;  // beside jobs, one a mesh
    std::set<std::string> names;
    for (GameObject* o : scene.Objects()) {
        NavMeshSurface* surface = o->GetComponent<NavMeshSurface>();
        if (!surface || !surface->IsEnabled() || !o->activeInHierarchy()) continue;
        Job& job = jobs.emplace_back();
        // Two level roots of one name still get a navmesh each.
        job.name = o->name;
        // Three roots called Level become Level, Level (2) and Level (3); without this the later
        // ones would replace the first in the world.
        for (int n = 2; names.count(job.name); ++n) job.name = o->name + " (" + std::to_string(n) + ")";
        names.insert(job.name);
        NavSceneGeometry::AppendLevel(*o, surface->layerMask, job.vertices, job.triangles);
        job.settings = surface->settings();
        crowdAgents.push_back(AgentsUnder(*o));
    }
    // Without a usable surface the whole scene becomes one navmesh with default settings, or none
    // if it yields no triangles.
    if (jobs.empty() && NavSceneGeometry::Available()) {
        Job job;
        NavSceneGeometry::AppendScene(scene, job.vertices, job.triangles);
        job.name = scene.name();
        size_t agents = 0;
        for (GameObject* o : scene.Objects()) agents += o->GetComponents<NavMeshAgent>().size();
        if (!job.triangles.empty()) {
            jobs.push_back(std::move(job));
            crowdAgents.push_back(agents);
        }
    }
    for (Job& job : jobs) {
        job.key = NavMeshCache::Key(job.vertices, job.triangles, job.settings);
        if (auto it = memory_.find(job.key); it != memory_.end()) {
            job.mesh = it->second;
            job.source = Job::Source::Memory;
        }
    }
    RunJobs(jobs);
    // Each mesh's crowd holds the agents that can walk on it (its level's pools included).
    for (size_t i = 0; i < jobs.size(); ++i) {
        // Set anew before each Finish, since it is one field of the world shared by its meshes.
        world.maxAgentsPerCrowd = CrowdSizeFor(jobs[i].name, crowdAgents[i]);
        // The result is ignored: a level that fails is logged and the others are still added.
        Finish(scene, jobs[i], nullptr);
    }
}

}  // namespace platform
