#pragma once
// Exact geometry of the collider shapes in world space: the ray, sphere-cast
// and overlap tests behind the Physics queries, bounds, and triangles for the
// navigation mesh. Pure math, no world involved.
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class ConvexHull;

// A shape placed in the world, scale already applied to its dimensions.
struct WorldShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 position{};  // shape centre
    Quat rotation{};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere, capsule
    float halfHeight = 0;                // capsule: half the length of the core segment
    int axis = 1;                        // capsule axis 0/1/2
    const ConvexHull* hull = nullptr;    // convex: the hull of (points + centre) * scale, placed at `position`

    // From a collider's description and its object's world pose and scale.
    static WorldShape From(const ColliderShape& shape, Vec3 objectPosition, Quat objectRotation, Vec3 objectScale,
                           const ConvexHull* hull);
    // The dimensions alone (pose left at the origin).
    static WorldShape Dimensions(const ColliderShape& shape, Vec3 scale, const ConvexHull* hull);
};

class ShapeQueries {
public:
    static Bounds ComputeBounds(const WorldShape& s);
    // Ray with unit direction: entry distance and normal; false when it starts inside or misses within maxT.
    static bool Ray(const WorldShape& s, Vec3 origin, Vec3 dir, float maxT, float& t, Vec3& normal);
    // Sphere moving along a unit direction: distance travelled, contact point and normal;
    // false when it overlaps at the start or misses within maxT.
    static bool SphereCast(const WorldShape& s, Vec3 origin, float radius, Vec3 dir, float maxT, float& t, Vec3& point,
                           Vec3& normal);
    // Whether a sphere touches or contains part of the shape.
    static bool OverlapSphere(const WorldShape& s, Vec3 centre, float radius);
    // Closest point of the shape to p (p itself when inside).
    static Vec3 ClosestPoint(const WorldShape& s, Vec3 p);
    // Triangles of the shape's surface, wound so that Cross(b - a, c - a) points outward.
    static void AppendTriangles(const WorldShape& s, std::vector<Vec3>& vertices, std::vector<int>& indices);
};

}  // namespace platform
