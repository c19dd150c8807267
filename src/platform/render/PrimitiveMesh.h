#pragma once
// The built-in meshes every renderer can name: "box" (1 m cube), "sphere"
// (1 m across), "capsule" and "cylinder" (1 m across, 2 m tall along Y),
// "plane" (10 m × 10 m facing +Y) and "quad" (1 m × 1 m facing -Z, toward a
// camera looking along +Z). Generated on the CPU, so their bounds are known
// headless and the GL side only uploads them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/Aabb.h"

namespace platform {

struct MeshData {
    static constexpr int kFloatsPerVertex = 8;  // position xyz, normal xyz, uv
    std::vector<float> vertices;
    std::vector<uint16_t> indices;  // triangles, front faces clockwise seen from outside
    Aabb bounds;
    int VertexCount() const { return static_cast<int>(vertices.size()) / kFloatsPerVertex; }
};

class PrimitiveMesh {
public:
    static bool IsKnown(std::string_view name);
    static Aabb LocalBounds(std::string_view name);  // an unknown name gets the box's
    static MeshData Build(std::string_view name);    // an unknown name gets the box
    static const std::vector<std::string_view>& Names();
};

}  // namespace platform
