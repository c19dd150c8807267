#pragma once
// The convex hull of a point set, with the faces, planes and edges the
// queries need. Built once per shape change (allocates); queries only read it.
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

class ConvexHull {
public:
    struct Face {
        Vec3 normal;   // outward, unit length
        float offset;  // dot(normal, p) for points p on the face
        int first;     // the face's corners are loop()[first … first + count), counter-clockwise about the normal
        int count;
    };

    // Builds the hull; false (and an empty hull) when the points span no area.
    bool Build(const Vec3* points, size_t count);
    void Clear();
    bool IsEmpty() const { return faces_.empty(); }

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Face>& faces() const { return faces_; }
    const std::vector<int>& loop() const { return loop_; }
    const std::vector<std::pair<int, int>>& edges() const { return edges_; }
    const Bounds& bounds() const { return bounds_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<Face> faces_;
    std::vector<int> loop_;
    std::vector<std::pair<int, int>> edges_;  // each edge once
    Bounds bounds_;
};

}  // namespace platform
