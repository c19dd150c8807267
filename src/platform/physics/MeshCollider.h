#pragma once
// A convex hull: of the listed `vertices` (local space), or, when the list is
// empty, of a named primitive mesh: "box" (1 unit cube), "cylinder" (1 wide,
// 2 high), "sphere" (1 wide), "capsule" (1 wide, 2 high), "plane" (10 x 10),
// "quad" (1 x 1). Non-convex meshes are wrapped in their hull.
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;  // hull points; wins over `mesh`
    std::string mesh;            // a primitive's name when `vertices` is empty

    ColliderShape Shape() const override;
    // The points of a primitive mesh, or null for an unknown name.
    static const std::vector<Vec3>* PrimitivePoints(const std::string& name);
};

}  // namespace platform
