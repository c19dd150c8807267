/*
 * Supplies the physics code with a convex shape made from a point list, either the collider's own
 * vertices or a primitive's. The primitive lists are generated by small helpers: Box for
 * flat-sided shapes, and Lathe for round ones, fed with (height, radius) rings that RoundRings
 * computes for the rounded caps.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"

namespace platform {

EMBERLINE_REGISTER(MeshCollider, Collider) {
    t.Field("vertices", &MeshCollider::vertices).Field("mesh", &MeshCollider::mesh);
}

namespace {

// Rings of `sides` points at the given heights and radii around Y.
std::vector<Vec3> Lathe(const std::vector<std::pair<float, float>>& rings, int sides) {
    std::vector<Vec3> out;
    for (auto [y, r] : rings) {
        // A ring of no radius is a pole and becomes one point instead of `sides` coincident ones.
        // The tolerance is needed because cos(±pi/2) does not come out as exactly zero in floats.
        if (r < 1e-6f) {
            out.push_back({0, y, 0});
            continue;
        }
        for (int i = 0; i < sides; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
            out.push_back({r * std::cos(a), y, r * std::sin(a)});
        }
    }
    return out;
}

std::vector<Vec3> Box(Vec3 h) {
    std::vector<Vec3> out;
    // The three low bits of i pick the signs of x, y and z: i = 5 gives (h.x, -h.y, h.z).
    for (int i = 0; i < 8; ++i) out.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    return out;
}

// The lower cap sweeps from -90 to 0 degrees around -halfCore, the upper one from 0 to 90 around
// +halfCore. With radius and halfCore both 0.5, heights run from -1 to 1. A halfCore of 0 yields
// the equator twice, which adds nothing to a hull.
std::vector<std::pair<float, float>> RoundRings(float radius, float halfCore, int capRings) {
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= capRings; ++i) {
        float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / static_cast<float>(capRings);
        rings.push_back({-halfCore + radius * std::sin(a), radius * std::cos(a)});
    }
    for (int i = 0; i <= capRings; ++i) {
        float a = kPi / 2 * static_cast<float>(i) / static_cast<float>(capRings);
        rings.push_back({halfCore + radius * std::sin(a), radius * std::cos(a)});
    }
    return rings;
}

}  // namespace

const std::vector<Vec3>* MeshCollider::PrimitivePoints(const std::string& name) {
    // Built on the first call and kept until the program ends, so the returned pointers stay valid
    // for callers to hold.
    static const std::vector<Vec3> box = Box({0.5f, 0.5f, 0.5f});
    static const std::vector<Vec3> cylinder = Lathe({{-1.0f, 0.5f}, {1.0f, 0.5f}}, 16);
    static const std::vector<Vec3> sphere = Lathe(RoundRings(0.5f, 0.0f, 4), 12);
    static const std::vector<Vec3> capsule = Lathe(RoundRings(0.5f, 0.5f, 4), 12);
    // Half a height of 0.005 makes the plane 0.01 thick, so its hull encloses a volume instead of
    // being flat.
    static const std::vector<Vec3> plane = Box({5.0f, 0.005f, 5.0f});
    static const std::vector<Vec3> quad = Box({0.5f, 0.5f, 0.005f});
    if (name == "box" || name == "cube") return &box;
    if (name == "cylinder") return &cylinder;
    if (name == "sphere") return &sphere;
    if (name == "capsule") return &capsule;
    if (name == "plane") return &plane;
    if (name == "quad") return &quad;
    return nullptr;
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Convex;
    s.center = center;
    // The shape only borrows the list: it points into this collider's `vertices` or a shared
    // primitive, and is null when `vertices` is empty and the name is unknown.
    s.points = !vertices.empty() ? &vertices : PrimitivePoints(mesh);
    return s;
}

}  // namespace platform
