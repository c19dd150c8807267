/*
 * Walks the object tree and gathers the world-space triangles of static colliders into one vertex
 * list and one index list. AppendScene calls AppendLevel for each root, and AppendLevel starts the
 * recursion with two scratch lists that are reused for every shape. Without the physics module the
 * walk is compiled out and the caller's lists stay as they came.
 */
#include "platform/nav/NavSceneGeometry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSurface.h"

#if EMBERLINE_NAV_WITH_PHYSICS
#include "platform/physics/Collider.h"
#endif

namespace platform {

namespace {

#if EMBERLINE_NAV_WITH_PHYSICS
void AppendObject(GameObject& object, GameObject& root, int layerMask, std::vector<Vec3>& vertices,
                  std::vector<int>& triangles, std::vector<Vec3>& shapeVerts, std::vector<int>& shapeTris) {
    if (!object.activeInHierarchy()) return;
    if (&object != &root && object.GetComponent<NavMeshSurface>()) return;
    // Layer 3 is tested against bit 3 of the mask, and the unsigned cast lets -1 pass all 32
    // layers. An object off the mask adds nothing itself, but its children are still visited.
    if ((static_cast<unsigned>(layerMask) >> (object.layer & 31)) & 1u) {
        for (const auto& c : object.components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (!collider || !collider->IsEnabled() || collider->isTrigger || !collider->IsStaticGeometry()) continue;
            // Each shape fills its own lists, so whatever its index base the
            // indices are rebased onto the level's vertices here.
            shapeVerts.clear();
            shapeTris.clear();
            collider->AppendWorldTriangles(shapeVerts, shapeTris);
            // Read before the insert: with 100 vertices already in the list, index 2 of this shape
            // becomes 102.
            const int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), shapeVerts.begin(), shapeVerts.end());
            for (int i : shapeTris) triangles.push_back(base + i);
        }
    }
    for (Transform* child : object.transform()->children())
        AppendObject(*child->gameObject(), root, layerMask, vertices, triangles, shapeVerts, shapeTris);
}
#endif

}  // namespace

bool NavSceneGeometry::Available() {
#if EMBERLINE_NAV_WITH_PHYSICS
    return true;
#else
    return false;
#endif
}

void NavSceneGeometry::AppendLevel([[maybe_unused]] GameObject& root, [[maybe_unused]] int layerMask,
                                   [[maybe_unused]] std::vector<Vec3>& vertices,
                                   [[maybe_unused]] std::vector<int>& triangles) {
#if EMBERLINE_NAV_WITH_PHYSICS
    std::vector<Vec3> shapeVerts;
    std::vector<int> shapeTris;
    AppendObject(root, root, layerMask, vertices, triangles, shapeVerts, shapeTris);
#endif
}

void NavSceneGeometry::AppendScene(Scene& scene, std::vector<Vec3>& vertices, std::vector<int>& triangles) {
    for (GameObject* root : scene.Roots()) AppendLevel(*root, -1, vertices, triangles);
}

}  // namespace platform
