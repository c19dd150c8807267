#pragma once
// The level geometry a navmesh is built from: the world-space triangles of
// every enabled, solid (not trigger), static collider on an active object.
// Moving bodies and triggers are left out: zombies walk around the level,
// not around barrels or pickups.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Scene;

class NavSceneGeometry {
public:
    // False in builds without the physics module: there are no colliders to read.
    static bool Available();
    // Triangles of the colliders under `root` on the layers of `layerMask`;
    // subtrees that carry their own NavMeshSurface are other levels and stay out.
    static void AppendLevel(GameObject& root, int layerMask, std::vector<Vec3>& vertices, std::vector<int>& triangles);
    // Triangles of every static collider in the scene.
    static void AppendScene(Scene& scene, std::vector<Vec3>& vertices, std::vector<int>& triangles);
};

}  // namespace platform
