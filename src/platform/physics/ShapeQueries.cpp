/*
 * Answers ray, swept-sphere, closest-point, overlap, bounds and triangle queries on boxes,
 * spheres, capsules and convex hulls placed in the world. The public functions switch on the shape
 * kind: boxes and hulls are mostly solved in their own frame by the local helpers and the result
 * is turned back, while spheres and capsules are solved in world space. Cast directions must have
 * unit length, which makes t a distance. Casts that start well inside a shape report no hit. A
 * sphere cast first finds how far the sphere travels, then gets the contact point and normal from
 * ClosestPoint.
 */
#include "platform/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/ConvexHull.h"

namespace platform {

namespace {

// Squared lengths and direction components below this count as zero, so that nothing divides by
// them.
constexpr float kEpsilon = 1e-9f;

// Rotation of v by a unit quaternion, inlined for the query loops.
inline Vec3 Rotate(Quat q, Vec3 v) {
    // The quaternion product reduced to two cross products; it holds for unit quaternions only. A
    // quarter turn about z has u = (0, 0, 0.707) and w = 0.707: for v = (1, 0, 0), t is (0, 1.414,
    // 0) and the sum is (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

float& At(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float At(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vec3 Axis(int i) { return i == 0 ? Vec3::Right() : (i == 1 ? Vec3::Up() : Vec3::Forward()); }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComponent(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    // A capsule without a straight part gives a segment of no length, where the division below
    // would fail.
    if (len2 < kEpsilon) return a;
    // Clamping keeps the point between the ends: from (0, 0, 0) to (0, 4, 0) with p = (1, 5, 0),
    // 20 / 16 = 1.25 becomes 1, which is b.
    float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

void CapsuleSegment(const WorldShape& s, Vec3& a, Vec3& b) {
    // The ends are the centres of the two round caps, so the capsule is all points within the
    // radius of this segment. A halfHeight of 0 makes a equal b, a sphere.
    Vec3 dir = s.rotation * Axis(s.axis);
    a = s.position - dir * s.halfHeight;
    b = s.position + dir * s.halfHeight;
}

// Ray against an axis-aligned box around the origin. Hits only from outside.
bool RayBoxLocal(Vec3 o, Vec3 d, Vec3 h, float maxT, float& t, Vec3& normal) {
    // Each axis bounds the t range in which the ray is between two opposite faces; the box is
    // where all three ranges overlap. The latest entry is the hit, and its axis gives the normal.
    // From (-5, 0, 0) along +x with h = (1, 1, 1), x gives 4 to 6 while y and z do not limit, so t
    // = 4 and the normal is (-1, 0, 0).
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        float oi = At(o, i), di = At(d, i), hi = At(h, i);
        // A ray parallel to these faces is between them for its whole length or not at all, so it
        // either misses or leaves the range as it is.
        if (std::fabs(di) < kEpsilon) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float inv = 1.0f / di;
        float t1 = (-hi - oi) * inv, t2 = (hi - oi) * inv;
        float s = -1.0f;  // moving up the axis enters through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        // The ray has left one pair of faces before entering another, so the ranges share no
        // point.
        if (tMin > tMax) return false;
    }
    if (axis < 0 || tMin < 0 || tMin > maxT) return false;  // inside, behind or too far
    t = tMin;
    normal = Axis(axis) * sign;
    return true;
}

// Ray against a sphere; a ray starting inside does not hit it.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float maxT, float& t) {
    Vec3 m = o - c;
    // With |d| = 1 the distance equation becomes t * t + 2 * b * t + cc = 0, and the smaller root
    // is the entry. From 5 units away, straight at a sphere of radius 1: b = -5, cc = 24, disc =
    // 1, so the hit is at 4.
    float b = Dot(m, d);
    float cc = m.SqrLength() - r * r;
    // Negative cc means the origin is inside; positive b means the ray moves away from the centre,
    // so from outside it cannot hit.
    if (cc < 0 || b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float hit = -b - std::sqrt(disc);
    if (hit < 0) hit = 0;
    if (hit > maxT) return false;
    t = hit;
    return true;
}

// Ray against a capsule (segment a-b, radius r); a ray starting inside does not hit it.
bool RayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, float maxT, float& t) {
    // The start is tested against the whole capsule first, because the steps below look at the
    // cylinder and the caps one by one and could otherwise report a cap surface buried inside the
    // shape.
    if ((o - ClosestOnSegment(o, a, b)).SqrLength() < r * r) return false;
    float best = maxT;
    bool found = false;
    Vec3 ab = b - a;
    float dd = ab.SqrLength();
    if (dd > kEpsilon) {
        Vec3 m = o - a;
        float md = Dot(m, ab), nd = Dot(d, ab), mn = Dot(m, d);
        // The cylinder equation is multiplied by dd, so the axis needs no normalizing. For a = (0,
        // 0, 0), b = (0, 2, 0), r = 1 and a ray from (-5, 1, 0) along +x: aa = 4, c = 96, bb =
        // -20, disc = 16, so the hit is (20 - 4) / 4 = 4.
        float aa = dd - nd * nd;  // |d| = 1
        // A ray parallel to the axis cannot enter through the side, which leaves the caps to
        // decide.
        if (aa > kEpsilon * dd) {
            float k = m.SqrLength() - r * r;
            float c = dd * k - md * md;
            float bb = dd * mn - nd * md;
            float disc = bb * bb - aa * c;
            // The capsule lies inside the endless cylinder about its axis:
            // a ray that misses the cylinder, or enters it only beyond the
            // limit, misses the end caps too.
            if (disc < 0) return false;
            float hit = (-bb - std::sqrt(disc)) / aa;
            if (hit > best) return false;
            // Position along the axis, scaled by the segment's length, so 0 is a and dd is b. An
            // entry outside that range, or behind the origin, is no hit on the side, but a cap may
            // still be reached.
            float along = md + hit * nd;
            if (hit >= 0 && along >= 0 && along <= dd) {
                best = hit;
                found = true;
            }
        }
    }
    float capT;
    // Passing `best` as the limit lets a cap replace the side hit only when it is no farther away.
    if (RaySphere(o, d, a, r, best, capT)) {
        best = capT;
        found = true;
    }
    if (dd > kEpsilon && RaySphere(o, d, b, r, best, capT)) {
        best = capT;
        found = true;
    }
    if (found) t = best;
    return found;
}

// A sphere of radius r swept from o (outside the rounded box) along d against
// a box around the origin: the ray against the box grown by r, then, when the
// entry lies off a face, the rounded edge or corner it reached.
bool SweepBoxLocal(Vec3 o, float r, Vec3 d, Vec3 h, float maxT, float& t) {
    // Growing the box by r lets the sphere's centre be treated as a ray. The grown box has sharp
    // edges where the true swept surface is round, which the rest of the function corrects.
    const Vec3 g = h + Vec3::One() * r;
    float tEntry = 0;
    Vec3 n;
    const bool inside = std::fabs(o.x) <= g.x && std::fabs(o.y) <= g.y && std::fabs(o.z) <= g.z;
    if (inside) {  // near the box: overlapping already unless off an edge or corner by more than r
        const Vec3 c{std::clamp(o.x, -h.x, h.x), std::clamp(o.y, -h.y, h.y), std::clamp(o.z, -h.z, h.z)};
        // Being in the grown box is not yet an overlap: with h = (1, 1, 1) and r = 1, a centre at
        // (1.9, 1.9, 0) is 1.27 from the box. The factor 0.998 lets a sphere that just touches go
        // on, so rounding does not turn contact into overlap.
        if ((o - c).SqrLength() < r * r * 0.998f) return false;
    } else if (!RayBoxLocal(o, d, g, maxT, tEntry, n)) {
        return false;
    }
    const Vec3 p = o + d * tEntry;
    // Bits 1, 2 and 4 stand for x, y and z. With h = (1, 1, 1), an entry at (1.3, -1.2, 0.4) gives
    // high = 1, low = 2 and region = 3: it is off the edge parallel to z, whose ends are corner(1)
    // = (1, -1, -1) and corner(5) = (1, -1, 1).
    int low = 0, high = 0;  // per axis: the entry point lies below / above the box there
    for (int i = 0; i < 3; ++i) {
        if (At(p, i) < -At(h, i)) low |= 1 << i;
        if (At(p, i) > At(h, i)) high |= 1 << i;
    }
    const int region = low | high;
    // Clearing the lowest set bit leaves 0 only if at most one axis is outside the box.
    if ((region & (region - 1)) == 0) {  // over a face: the grown box is exact there
        if (inside) return false;        // (starting there overlaps, which the caller rules out)
        t = tEntry;
        return true;
    }
    auto corner = [&](int bits) {
        return Vec3{(bits & 1) ? h.x : -h.x, (bits & 2) ? h.y : -h.y, (bits & 4) ? h.z : -h.z};
    };
    if (region == 7) {  // a corner: the three edges meeting there
        const int c = high;
        float best = maxT;
        bool found = false;
        // Flipping one bit of the corner gives the other end of an edge. The shrinking limit
        // `best` keeps the nearest of the three hits.
        for (int bit = 1; bit <= 4; bit <<= 1) {
            float edgeT;
            if (RayCapsule(o, d, corner(c), corner(c ^ bit), r, best, edgeT)) {
                best = edgeT;
                found = true;
            }
        }
        if (found) t = best;
        return found;
    }
    // An edge: the two corners differ on the one axis not in `region`.
    const int along = 7 ^ region;
    return RayCapsule(o, d, corner(high), corner(high | along), r, maxT, t);
}

// --- convex hulls, in the hull's own frame ---------------------------------

bool InsideFace(const ConvexHull& h, const ConvexHull::Face& f, Vec3 p) {
    const auto& v = h.vertices();
    const auto& loop = h.loop();
    // A point is inside when it lies to the left of each edge, which needs the loop to run
    // counter-clockwise about the outward normal. The small tolerance accepts points on an edge
    // shared by two faces, so that rounding opens no gap between them.
    for (int i = 0; i < f.count; ++i) {
        Vec3 a = v[static_cast<size_t>(loop[static_cast<size_t>(f.first + i)])];
        Vec3 b = v[static_cast<size_t>(loop[static_cast<size_t>(f.first + (i + 1) % f.count)])];
        if (Dot(Cross(b - a, p - a), f.normal) < -1e-6f) return false;
    }
    return true;
}

bool RayHullLocal(const ConvexHull& h, Vec3 o, Vec3 d, float maxT, float& t, Vec3& normal) {
    // Clips the ray by each face plane: planes it faces raise the entry, the others lower the
    // exit. For a face with normal (0, 1, 0) and offset 1, a ray from y = 3 straight down has
    // denom = -1 and dist = -2, so it enters at 2. As the exit starts at maxT, an entry beyond the
    // limit fails too.
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = maxT;
    int enterFace = -1;
    const auto& faces = h.faces();
    for (size_t i = 0; i < faces.size(); ++i) {
        const ConvexHull::Face& f = faces[i];
        float denom = Dot(f.normal, d);
        float dist = f.offset - Dot(f.normal, o);  // positive: inside this face's plane
        if (std::fabs(denom) < kEpsilon) {
            // Parallel to this plane and outside it, the ray can never get into the hull.
            if (dist < 0) return false;
            continue;
        }
        float hit = dist / denom;
        if (denom < 0) {
            if (hit > tEnter) {
                tEnter = hit;
                enterFace = static_cast<int>(i);
            }
        } else {
            tExit = std::min(tExit, hit);
        }
        if (tEnter > tExit) return false;
    }
    if (enterFace < 0 || tEnter < 0) return false;  // starts inside
    t = tEnter;
    normal = faces[static_cast<size_t>(enterFace)].normal;
    return true;
}

Vec3 HullClosestLocal(const ConvexHull& h, Vec3 p) {
    // The largest signed plane distance tells whether p is inside: at 0 or less it is behind all
    // planes and is its own closest point.
    float maxDist = -std::numeric_limits<float>::infinity();
    for (const auto& f : h.faces()) maxDist = std::max(maxDist, Dot(f.normal, p) - f.offset);
    if (maxDist <= 0) return p;
    float best = std::numeric_limits<float>::infinity();
    Vec3 bestPoint = p;
    for (const auto& f : h.faces()) {
        float s = Dot(f.normal, p) - f.offset;
        if (s <= 0) continue;
        Vec3 q = p - f.normal * s;
        // The foot on the plane counts only within the face's outline; otherwise it floats beside
        // the hull, and an edge is nearest.
        if (s * s < best && InsideFace(h, f, q)) {
            best = s * s;
            bestPoint = q;
        }
    }
    const auto& v = h.vertices();
    // Corners need no pass of their own, because they are the ends of edges.
    for (const auto& e : h.edges()) {
        Vec3 q = ClosestOnSegment(p, v[static_cast<size_t>(e.first)], v[static_cast<size_t>(e.second)]);
        float d2 = (p - q).SqrLength();
        if (d2 < best) {
            best = d2;
            bestPoint = q;
        }
    }
    if (h.edges().empty() && !v.empty()) bestPoint = v[0];
    return bestPoint;
}

// Sweeps a sphere that does not overlap the hull at the start, which the caller must ensure. Faces
// are moved out by r and hit by the centre; edges become capsules of radius r, whose caps also
// cover the corners. `best` is shared by both passes, so the earliest contact wins.
bool SweepHullLocal(const ConvexHull& h, Vec3 o, float r, Vec3 d, float maxT, float& t) {
    float best = maxT;
    bool found = false;
    for (const auto& f : h.faces()) {
        float denom = Dot(f.normal, d);
        // Only a face turned against the motion can be touched from outside.
        if (denom >= -kEpsilon) continue;
        // With normal (0, 1, 0), offset 1, r = 0.5 and a start at y = 3 going down, this is (1.5 -
        // 3) / -1 = 1.5; the centre stops at y = 1.5 and the contact is at y = 1.
        float hit = (f.offset + r - Dot(f.normal, o)) / denom;
        if (hit < 0 || hit > best) continue;
        Vec3 onFace = o + d * hit - f.normal * r;
        if (InsideFace(h, f, onFace)) {
            best = hit;
            found = true;
        }
    }
    const auto& v = h.vertices();
    for (const auto& e : h.edges()) {
        float hit;
        if (RayCapsule(o, d, v[static_cast<size_t>(e.first)], v[static_cast<size_t>(e.second)], r, best, hit)) {
            best = hit;
            found = true;
        }
    }
    if (found) t = best;
    return found;
}

// --- triangles -------------------------------------------------------------

// Adds a triangle whose cross(b - a, c - a) points along `outward`.
void AddTriangle(std::vector<Vec3>& verts, std::vector<int>& indices, Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    if (Dot(Cross(b - a, c - a), outward) < 0) std::swap(b, c);
    // Indices count from the current end of the list, so several shapes can be appended to the
    // same buffers. Triangles share no vertices.
    int base = static_cast<int>(verts.size());
    verts.push_back(a);
    verts.push_back(b);
    verts.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
}

// A sphere-swept segment as rings of points (a sphere when a == b).
void AppendRoundTriangles(Vec3 a, Vec3 b, float r, Quat rot, int axis, std::vector<Vec3>& verts,
                          std::vector<int>& indices) {
    constexpr int kSides = 8;
    constexpr int kCapRings = 3;
    const Vec3 up = rot * Axis(axis);
    const Vec3 u = rot * Axis((axis + 1) % 3);
    const Vec3 w = rot * Axis((axis + 2) % 3);
    // Rings from the bottom pole to the top pole: (centre, ring radius, height along up).
    struct Ring {
        Vec3 centre;
        float radius;
    };
    Ring rings[2 * kCapRings + 2];
    int count = 0;
    for (int i = 0; i <= kCapRings; ++i) {  // bottom hemisphere, pole first
        // The rings stand at -90, -60, -30 and 0 degrees; the one at -60 lies 0.866 r below a and
        // has radius 0.5 r. The upper half mirrors this around b, and the band between the two
        // equators forms the straight side.
        float ang = -kPi / 2 + kPi / 2 * static_cast<float>(i) / kCapRings;
        rings[count++] = {a + up * (r * std::sin(ang)), r * std::cos(ang)};
    }
    for (int i = 0; i <= kCapRings; ++i) {  // top hemisphere, equator first
        float ang = kPi / 2 * static_cast<float>(i) / kCapRings;
        rings[count++] = {b + up * (r * std::sin(ang)), r * std::cos(ang)};
    }
    auto point = [&](int ring, int side) {
        // Side 8 is a full turn and falls on side 0, which closes the ring.
        float ang = 2 * kPi * static_cast<float>(side) / kSides;
        return rings[ring].centre + (u * std::cos(ang) + w * std::sin(ang)) * rings[ring].radius;
    };
    const Vec3 mid = (a + b) * 0.5f;
    for (int ring = 0; ring + 1 < count; ++ring) {
        for (int side = 0; side < kSides; ++side) {
            Vec3 p0 = point(ring, side), p1 = point(ring, side + 1);
            Vec3 q0 = point(ring + 1, side), q1 = point(ring + 1, side + 1);
            // The shape is convex, so the direction from its middle to the quad's centre points
            // outward and can settle the winding.
            Vec3 out = (p0 + p1 + q0 + q1) * 0.25f - mid;
            // At a pole the ring shrinks to a point, and the triangle with two corners there would
            // have no area. Seven bands of 8 quads thus give 112 - 16 = 96 triangles.
            if (rings[ring].radius > 1e-6f) AddTriangle(verts, indices, p0, p1, q1, out);
            if (rings[ring + 1].radius > 1e-6f) AddTriangle(verts, indices, p0, q1, q0, out);
        }
    }
}

}  // namespace

WorldShape WorldShape::Dimensions(const ColliderShape& shape, Vec3 scale, const ConvexHull* hull) {
    WorldShape s;
    s.kind = shape.kind;
    // Mirrored objects have negative scale, but sizes must stay positive.
    Vec3 as = Abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: s.halfExtents = Abs(Scale(shape.size, as)) * 0.5f; break;
        // The largest scale applies, so the sphere stays round and is not smaller than the
        // stretched shape.
        case ColliderShape::Kind::Sphere: s.radius = std::fabs(shape.radius) * MaxComponent(as); break;
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(shape.direction, 0, 2);
            float along = At(as, axis);
            float across = std::max(At(as, (axis + 1) % 3), At(as, (axis + 2) % 3));
            s.axis = axis;
            s.radius = std::fabs(shape.radius) * across;
            // The height includes both caps, so the radius is taken off each half. Radius 0.5,
            // height 2, axis y and scale (1, 3, 2) give radius 1 and halfHeight 3 - 1 = 2. A
            // height below the diameter is clamped to 0 and leaves a sphere.
            s.halfHeight = std::max(0.0f, std::fabs(shape.height) * along * 0.5f - s.radius);
            break;
        }
        // The hull is pointed to, not copied, so it must outlive the shape. Scale is not applied
        // here; its points must already include it.
        case ColliderShape::Kind::Convex: s.hull = hull; break;
    }
    return s;
}

WorldShape WorldShape::From(const ColliderShape& shape, Vec3 objectPosition, Quat objectRotation, Vec3 objectScale,
                            const ConvexHull* hull) {
    WorldShape s = Dimensions(shape, objectScale, hull);
    s.rotation = objectRotation;
    // Hull points carry the centre offset already; the other shapes sit on it.
    Vec3 offset = shape.kind == ColliderShape::Kind::Convex ? Vec3{} : Scale(shape.center, objectScale);
    // The offset keeps the sign of the scale, so a mirrored object moves its collider to the other
    // side although the sizes stay positive.
    s.position = objectPosition + objectRotation * offset;
    return s;
}

Bounds ShapeQueries::ComputeBounds(const WorldShape& s) {
    Bounds b;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vec3 ax = s.rotation * Vec3::Right(), ay = s.rotation * Vec3::Up(), az = s.rotation * Vec3::Forward();
            const Vec3 h = s.halfExtents;
            b.center = s.position;
            // Each box axis adds its reach on each world axis. Turned 45 degrees about z, h = (2,
            // 1, 1) gives 0.707 * 2 + 0.707 * 1 = 2.12 on x and y, and 1 on z.
            b.extents = Abs(ax) * h.x + Abs(ay) * h.y + Abs(az) * h.z;
            break;
        }
        case ColliderShape::Kind::Sphere:
            b.center = s.position;
            b.extents = Vec3::One() * s.radius;
            break;
        case ColliderShape::Kind::Capsule: {
            Vec3 half = Abs(s.rotation * Axis(s.axis)) * s.halfHeight;
            b.center = s.position;
            b.extents = half + Vec3::One() * s.radius;
            break;
        }
        case ColliderShape::Kind::Convex: {
            if (!s.hull || s.hull->vertices().empty()) {
                b.center = s.position;
                break;
            }
            Vec3 first = s.position + s.rotation * s.hull->vertices()[0];
            // Starting at a real vertex keeps the default centre from stretching the bounds.
            b.center = first;
            for (Vec3 v : s.hull->vertices()) b.Encapsulate(s.position + s.rotation * v);
            break;
        }
    }
    return b;
}

bool ShapeQueries::Ray(const WorldShape& s, Vec3 origin, Vec3 dir, float maxT, float& t, Vec3& normal) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Rotation and translation keep lengths, so t from the local ray holds in the world as
            // it is and only the normal has to be turned back.
            Quat inv = s.rotation.Inverse();
            Vec3 n;
            if (!RayBoxLocal(Rotate(inv, origin - s.position), Rotate(inv, dir), s.halfExtents, maxT, t, n))
                return false;
            normal = Rotate(s.rotation, n);
            return true;
        }
        case ColliderShape::Kind::Sphere:
            if (!RaySphere(origin, dir, s.position, s.radius, maxT, t)) return false;
            normal = (origin + dir * t - s.position).Normalized();
            return true;
        case ColliderShape::Kind::Capsule: {
            Vec3 a, b;
            CapsuleSegment(s, a, b);
            if (!RayCapsule(origin, dir, a, b, s.radius, maxT, t)) return false;
            Vec3 p = origin + dir * t;
            // The nearest point of the segment serves for the side and the caps alike.
            normal = (p - ClosestOnSegment(p, a, b)).Normalized();
            return true;
        }
        case ColliderShape::Kind::Convex: {
            if (!s.hull || s.hull->IsEmpty()) return false;
            Quat inv = s.rotation.Inverse();
            Vec3 n;
            if (!RayHullLocal(*s.hull, Rotate(inv, origin - s.position), Rotate(inv, dir), maxT, t, n)) return false;
            normal = Rotate(s.rotation, n);
            return true;
        }
    }
    return false;
}

bool ShapeQueries::SphereCast(const WorldShape& s, Vec3 origin, float radius, Vec3 dir, float maxT, float& t,
                              Vec3& point, Vec3& normal) {
    // Without a radius the centre would end on the surface itself, leaving no direction for the
    // normal, so the ray supplies it.
    if (radius <= 0) {
        if (!Ray(s, origin, dir, maxT, t, normal)) return false;
        point = origin + dir * t;
        return true;
    }
    // A sphere overlapping a shape at the start does not hit it (each branch rules that out).
    bool hit = false;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Quat inv = s.rotation.Inverse();
            hit = SweepBoxLocal(Rotate(inv, origin - s.position), radius, Rotate(inv, dir), s.halfExtents, maxT, t);
            break;
        }
        // A sphere meeting a sphere is a ray meeting one with both radii added; the capsule below
        // works the same way.
        case ColliderShape::Kind::Sphere: hit = RaySphere(origin, dir, s.position, s.radius + radius, maxT, t); break;
        case ColliderShape::Kind::Capsule: {
            Vec3 a, b;
            CapsuleSegment(s, a, b);
            hit = RayCapsule(origin, dir, a, b, s.radius + radius, maxT, t);
            break;
        }
        case ColliderShape::Kind::Convex: {
            // The hull sweep has no overlap test of its own. The slightly smaller radius lets a
            // sphere that only touches the hull still be cast.
            if (!s.hull || s.hull->IsEmpty() || OverlapSphere(s, origin, radius * 0.999f)) return false;
            Quat inv = s.rotation.Inverse();
            hit = SweepHullLocal(*s.hull, Rotate(inv, origin - s.position), radius, Rotate(inv, dir), maxT, t);
            break;
        }
    }
    if (!hit) return false;
    Vec3 centre = origin + dir * t;
    // At contact, the surface point nearest to the centre is the touching point. A sphere of
    // radius 0.5 from x = -5 along +x against a unit half-size box stops at t = 3.5: centre -1.5,
    // point -1, normal (-1, 0, 0).
    point = ClosestPoint(s, centre);
    normal = (centre - point).Normalized();
    // If centre and point coincide there is no direction between them, so the normal faces back
    // along the motion.
    if (normal.SqrLength() < 0.5f) normal = -dir;
    return true;
}

// Treats shapes as solid: a point inside comes back as itself, apart from rounding. A missing or
// empty hull gives the shape's position.
Vec3 ShapeQueries::ClosestPoint(const WorldShape& s, Vec3 p) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Quat inv = s.rotation.Inverse();
            Vec3 l = Rotate(inv, p - s.position);
            const Vec3 h = s.halfExtents;
            Vec3 c{std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
            return s.position + Rotate(s.rotation, c);
        }
        case ColliderShape::Kind::Sphere: {
            Vec3 d = p - s.position;
            if (d.SqrLength() <= s.radius * s.radius) return p;
            return s.position + d.Normalized() * s.radius;
        }
        case ColliderShape::Kind::Capsule: {
            Vec3 a, b;
            CapsuleSegment(s, a, b);
            Vec3 q = ClosestOnSegment(p, a, b);
            Vec3 d = p - q;
            if (d.SqrLength() <= s.radius * s.radius) return p;
            return q + d.Normalized() * s.radius;
        }
        case ColliderShape::Kind::Convex: {
            if (!s.hull || s.hull->IsEmpty()) return s.position;
            Quat inv = s.rotation.Inverse();
            return s.position + Rotate(s.rotation, HullClosestLocal(*s.hull, Rotate(inv, p - s.position)));
        }
    }
    return p;
}

bool ShapeQueries::OverlapSphere(const WorldShape& s, Vec3 centre, float radius) {
    if (s.kind == ColliderShape::Kind::Convex) {
        if (!s.hull || s.hull->IsEmpty()) return false;
        // Cheap reject before the exact distance: some face plane is farther than the radius.
        Vec3 l = s.rotation.Inverse() * (centre - s.position);
        for (const auto& f : s.hull->faces())
            if (Dot(f.normal, l) - f.offset > radius) return false;
    }
    // A centre inside the shape has distance 0 and overlaps; exact touching counts as well.
    return (ClosestPoint(s, centre) - centre).SqrLength() <= radius * radius;
}

void ShapeQueries::AppendTriangles(const WorldShape& s, std::vector<Vec3>& verts, std::vector<int>& indices) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 h = s.halfExtents;
            auto corner = [&](float x, float y, float z) {
                return s.position + s.rotation * Vec3{x * h.x, y * h.y, z * h.z};
            };
            for (int axis = 0; axis < 3; ++axis) {
                for (float side : {-1.0f, 1.0f}) {
                    // Works on a cube from -1 to 1 and scales by h in `corner`. The four sign
                    // pairs go around the face, so corners 0, 1, 2 and 0, 2, 3 split it along one
                    // diagonal, giving 12 triangles for the box.
                    Vec3 n = Axis(axis) * side;
                    Vec3 u = Axis((axis + 1) % 3), w = Axis((axis + 2) % 3);
                    Vec3 c[4];
                    const float su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
                    for (int i = 0; i < 4; ++i) {
                        Vec3 l = n + u * su[i] + w * sw[i];
                        c[i] = corner(l.x, l.y, l.z);
                    }
                    Vec3 out = s.rotation * n;
                    AddTriangle(verts, indices, c[0], c[1], c[2], out);
                    AddTriangle(verts, indices, c[0], c[2], c[3], out);
                }
            }
            break;
        }
        case ColliderShape::Kind::Sphere:
            AppendRoundTriangles(s.position, s.position, s.radius, s.rotation, 1, verts, indices);
            break;
        case ColliderShape::Kind::Capsule: {
            Vec3 a, b;
            CapsuleSegment(s, a, b);
            AppendRoundTriangles(a, b, s.radius, s.rotation, s.axis, verts, indices);
            break;
        }
        case ColliderShape::Kind::Convex: {
            if (!s.hull) break;
            const auto& v = s.hull->vertices();
            const auto& loop = s.hull->loop();
            for (const auto& f : s.hull->faces()) {
                Vec3 out = s.rotation * f.normal;
                Vec3 a = s.position + s.rotation * v[static_cast<size_t>(loop[static_cast<size_t>(f.first)])];
                // Splits the convex face as a fan from its first corner: five corners give 0-1-2,
                // 0-2-3 and 0-3-4. Faces with fewer than three corners add nothing.
                for (int i = 1; i + 1 < f.count; ++i) {
                    Vec3 b = s.position + s.rotation * v[static_cast<size_t>(loop[static_cast<size_t>(f.first + i)])];
                    Vec3 c =
                        s.position + s.rotation * v[static_cast<size_t>(loop[static_cast<size_t>(f.first + i + 1)])];
                    AddTriangle(verts, indices, a, b, c, out);
                }
            }
            break;
        }
    }
}

}  // namespace platform
