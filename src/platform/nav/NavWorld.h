#pragma once
// The navigation of one scene: its navmeshes (one per level root), a Detour
// crowd per navmesh that moves the scene's agents, and the path queries. It
// lives as a scene service (Scene::GetService<NavWorld>) as long as its scene.
// NavMeshAgent and NavMesh call into it; game code uses those instead.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavTypes.h"

namespace platform {

class NavMeshAgent;
class Scene;

class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    static NavWorld& For(Scene& scene);         // the scene's world, made on first use
    static NavWorld* Find(const Scene& scene);  // or null

    // Navmeshes. Adding one with a name in use replaces it; agents waiting
    // off the mesh try again at once.
    bool AddMesh(const std::string& name, const NavMeshData& data, std::string& error);
    void Clear();  // every agent waits off the mesh
    int MeshCount() const;
    int PolyCount() const;
    std::vector<std::string> MeshNames() const;
    int maxAgentsPerCrowd = 256;  // reserved per navmesh; read when a navmesh is added

    // Agents (NavMeshAgent's side).
    void Join(NavMeshAgent& agent);   // placed on the nearest navmesh, or waits off it
    void Leave(NavMeshAgent& agent);  // out of the crowd; its path is forgotten
    bool SetDestination(NavMeshAgent& agent, Vec3 target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, Vec3 position);
    float RemainingDistance(const NavMeshAgent& agent);
    bool PathPending(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    NavPathStatus PathStatus(const NavMeshAgent& agent) const;
    Vec3 Velocity(const NavMeshAgent& agent) const;
    int AgentCount() const;  // agents standing on a navmesh

    // One crowd step of `dt` game seconds; agents' transforms follow.
    void Update(float dt);
    // The scene goes away: agents of other scenes let go of this world.
    void DetachAll();

    // Queries (NavMesh's side); see NavMesh.h.
    bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, std::string* error);
    bool SamplePosition(Vec3 position, float maxDistance, Vec3& out);
    bool Raycast(Vec3 from, Vec3 to, NavMeshHit& hit);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
