/*
 * Forwards the static path queries to the NavWorld of the active scene, looked up afresh on each
 * call so that a scene change needs no reset here. Where there is no scene or no world, each query
 * gives its own fallback answer.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/SceneManager.h"
#include "platform/nav/NavWorld.h"

namespace platform {

namespace {
NavWorld* ActiveWorld() {
    Scene* scene = SceneManager::Instance().activeScene();
    return scene ? NavWorld::Find(*scene) : nullptr;
}
}  // namespace

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, std::string* error) {
    if (NavWorld* w = ActiveWorld()) return w->CalculatePath(from, to, corners, error);
    corners.clear();
    if (error) *error = "no navmesh in this scene";
    return false;
}

bool NavMesh::SamplePosition(Vec3 position, float maxDistance, Vec3& out) {
    NavWorld* w = ActiveWorld();
    return w && w->SamplePosition(position, maxDistance, out);
}

bool NavMesh::Raycast(Vec3 from, Vec3 to, NavMeshHit& hit) {
    if (NavWorld* w = ActiveWorld()) return w->Raycast(from, to, hit);
    // Resets the caller's hit first, so no field from an earlier query survives beside the new
    // position.
    hit = NavMeshHit{};
    hit.position = from;
    hit.hit = true;
    return true;
}

bool NavMesh::IsAvailable() {
    NavWorld* w = ActiveWorld();
    return w && w->MeshCount() > 0;
}

int NavMesh::PolyCount() {
    NavWorld* w = ActiveWorld();
    return w ? w->PolyCount() : 0;
}

}  // namespace platform
