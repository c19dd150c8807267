/*
 * Runs Bullet's btConvexHullComputer over a point set and flattens its linked half-edges into
 * plain arrays. Build fills the vertices first, because the face loops and edges are indices into
 * them and their average decides which way a face looks. All faces share one corner array and each
 * holds a range of it, so a rejected face must take its corners back out.
 */
#include "platform/physics/ConvexHull.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

namespace platform {

void ConvexHull::Clear() {
    vertices_.clear();
    faces_.clear();
    loop_.clear();
    edges_.clear();
    bounds_ = {};
}

bool ConvexHull::Build(const Vec3* points, size_t count) {
    Clear();
    // Fewer than three points span no area, and the check also keeps points[0] below from reading
    // an empty array.
    if (count < 3) return false;
    btConvexHullComputer computer;
    // Bullet steps through the Vec3 array in place, so x, y and z must stay three consecutive
    // floats; the two zeros ask for a hull that is not shrunk.
    computer.compute(&points[0].x, static_cast<int>(sizeof(Vec3)), static_cast<int>(count), 0, 0);
    if (computer.vertices.size() < 3 || computer.faces.size() < 1) return false;

    vertices_.reserve(static_cast<size_t>(computer.vertices.size()));
    Vec3 centroid{};
    for (int i = 0; i < computer.vertices.size(); ++i) {
        const btVector3& v = computer.vertices[i];
        vertices_.push_back({v.x(), v.y(), v.z()});
        centroid += vertices_.back();
    }
    centroid = centroid / static_cast<float>(vertices_.size());

    for (int f = 0; f < computer.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const btConvexHullComputer::Edge* e = first;
        Face face{};
        face.first = static_cast<int>(loop_.size());
        int guard = 0;
        do {
            loop_.push_back(e->getTargetVertex());
            e = e->getNextEdgeOfFace();
        } while (e != first && ++guard < 1024);
        face.count = static_cast<int>(loop_.size()) - face.first;
        if (face.count < 3) {
            loop_.resize(static_cast<size_t>(face.first));
            continue;
        }
        // Newell's normal follows the loop's winding; flip the loop if it points inward.
        Vec3 n{};
        // The sum is twice the face's area long: the unit square (0,0,0), (1,0,0), (1,1,0),
        // (0,1,0) gives (0, 0, 2). The squared limit below therefore drops faces with an area
        // under about 5e-11, whose direction would be mostly rounding noise.
        for (int i = 0; i < face.count; ++i) {
            Vec3 a = vertices_[static_cast<size_t>(loop_[static_cast<size_t>(face.first + i)])];
            Vec3 b = vertices_[static_cast<size_t>(loop_[static_cast<size_t>(face.first + (i + 1) % face.count)])];
            n += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
        }
        if (n.SqrLength() < 1e-20f) {
            loop_.resize(static_cast<size_t>(face.first));
            continue;
        }
        n = n.Normalized();
        Vec3 onFace = vertices_[static_cast<size_t>(loop_[static_cast<size_t>(face.first)])];
        if (Dot(n, onFace - centroid) < 0) {
            // This face's corners are the last ones appended, so reversing up to the end touches
            // no other face. Loop and normal turn together, which keeps the corners
            // counter-clockwise about the normal.
            std::reverse(loop_.begin() + face.first, loop_.end());
            n = -n;
        }
        face.normal = n;
        face.offset = Dot(n, onFace);
        faces_.push_back(face);
    }
    if (faces_.empty()) {
        Clear();
        return false;
    }

    for (int i = 0; i < computer.edges.size(); ++i) {
        const btConvexHullComputer::Edge& e = computer.edges[i];
        int a = e.getSourceVertex(), b = e.getTargetVertex();
        // Each edge is listed once per direction; of 3→7 and 7→3 only (3, 7) is kept.
        if (a < b) edges_.emplace_back(a, b);
    }

    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (Vec3 v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
    return true;
}

}  // namespace platform
