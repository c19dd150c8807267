/*
 * Builds a named mesh as triangles in memory. Build picks a shape function, which hands its points
 * to MeshBuilder; that appends them to the MeshData and turns each triangle to suit its normals.
 * Round shapes share one routine that sweeps a profile around Y. Bounds come from a separate table
 * by name and are not measured from the vertices, so a change to a shape's size must be made in
 * both places.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>

namespace platform {
namespace {

// Adds vertices and triangles; each triangle is turned so that it faces
// along its vertices' normal (clockwise seen from outside in our
// left-handed world, which is what GL's default counter-clockwise front face
// sees once projected).
class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& m) : m_(m) {}
    // Returns the new vertex's index for use in Triangle and Quad. Indices have 16 bits, so a mesh
    // may hold at most 65536 vertices; the largest here, the capsule, has 19 × 25 = 475.
    uint16_t Vertex(Vec3 p, Vec3 n, float u, float v) {
        float* f = nullptr;
        m_.vertices.resize(m_.vertices.size() + MeshData::kFloatsPerVertex);
        // Taken after the resize, which may move the whole array.
        f = &m_.vertices[m_.vertices.size() - MeshData::kFloatsPerVertex];
        f[0] = p.x;
        f[1] = p.y;
        f[2] = p.z;
        f[3] = n.x;
        f[4] = n.y;
        f[5] = n.z;
        f[6] = u;
        f[7] = v;
        return static_cast<uint16_t>(m_.VertexCount() - 1);
    }
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const Vec3 pa = Pos(a), pb = Pos(b), pc = Pos(c);
        // The sum serves as well as the average, since only the sign of the dot product below
        // counts.
        const Vec3 n = Nrm(a) + Nrm(b) + Nrm(c);
        const Vec3 cross = Cross(pb - pa, pc - pa);
        // A small threshold rather than zero, because the sine of a rounded pi leaves the top pole
        // with a tiny radius.
        if (cross.SqrLength() < 1e-14f) return;  // degenerate (sphere poles)
        // Swapping two corners reverses the cross product, so it ends up pointing against the
        // normal. For BuildQuad's first triangle the cross is (0, 0, 1) and the normals sum to (0,
        // 0, -3): the dot is -3 and the order stays.
        if (Dot(cross, n) > 0) std::swap(b, c);
        m_.indices.push_back(a);
        m_.indices.push_back(b);
        m_.indices.push_back(c);
    }
    // Corners go round the edge, so both triangles share the diagonal a-c. Where two neighbouring
    // corners coincide, as at a pole, one triangle is dropped and the other still closes the
    // surface.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    Vec3 Pos(uint16_t i) const {
        const float* f = &m_.vertices[i * MeshData::kFloatsPerVertex];
        return {f[0], f[1], f[2]};
    }
    Vec3 Nrm(uint16_t i) const {
        const float* f = &m_.vertices[i * MeshData::kFloatsPerVertex + 3];
        return {f[0], f[1], f[2]};
    }
    MeshData& m_;
};

// Each face gets four vertices of its own, 24 in all, because corners shared between faces could
// not carry a separate flat normal for each.
void BuildBox(MeshBuilder& b) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        // Unit length already, as n and u are perpendicular unit vectors.
        const Vec3 v = Cross(n, u);
        const Vec3 c = n * 0.5f;
        const uint16_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, 0, 0);
        const uint16_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, 1, 0);
        const uint16_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, 1, 1);
        const uint16_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, 0, 1);
        b.Quad(i0, i1, i2, i3);
    }
}

// A ring strip of a surface of revolution around Y: `profile(t)` gives
// (radius, height, normal radial part, normal y part) for t in 0 … 1.
template <typename Profile>
void BuildRevolved(MeshBuilder& b, int rings, int segments, Profile profile) {
    std::vector<uint16_t> grid;
    grid.reserve(static_cast<size_t>((rings + 1) * (segments + 1)));
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        float radius, y, nr, ny;
        profile(t, radius, y, nr, ny);
        // The last column repeats the first one's position but has u = 1 instead of 0; without it
        // the final strip would run the texture backwards to the start.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(a), sz = std::sin(a);
            grid.push_back(b.Vertex({cx * radius, y, sz * radius}, Vec3{cx * nr, ny, sz * nr}.Normalized(),
                                    static_cast<float>(s) / static_cast<float>(segments), t));
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // Rows lie one after another. With 24 segments the stride is 25, so r = 1, s = 2 gives
            // corners 27, 28, 53 and 52.
            const size_t i = static_cast<size_t>(r * stride + s);
            b.Quad(grid[i], grid[i + 1], grid[i + 1 + static_cast<size_t>(stride)],
                   grid[i + static_cast<size_t>(stride)]);
        }
}

// The rim has its own vertices, apart from the side's, so the edge stays sharp under lighting. The
// sign of ny alone decides which way the disc faces, as Triangle orders the corners by it.
void BuildDisc(MeshBuilder& b, float y, float ny, int segments) {
    const uint16_t centre = b.Vertex({0, y, 0}, {0, ny, 0}, 0.5f, 0.5f);
    uint16_t prev = 0;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const uint16_t cur = b.Vertex({std::cos(a) * 0.5f, y, std::sin(a) * 0.5f}, {0, ny, 0},
                                      0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f);
        // The first pass only sets prev; the last returns to the starting angle and closes the
        // disc.
        if (s > 0) b.Triangle(centre, prev, cur);
        prev = cur;
    }
}

// Shared by a cylinder's side and its caps, so their rims meet point for point.
constexpr int kSegments = 24;

void BuildSphere(MeshBuilder& b) {
    // Halfway, at t = 0.5, phi is a quarter turn: radius 0.5 and y = 0, the equator.
    BuildRevolved(b, 16, kSegments, [](float t, float& radius, float& y, float& nr, float& ny) {
        const float phi = kPi * t;  // 0 at the bottom pole
        radius = 0.5f * std::sin(phi);
        y = -0.5f * std::cos(phi);
        nr = std::sin(phi);
        ny = -std::cos(phi);
    });
}

void BuildCapsule(MeshBuilder& b) {
    // Bottom hemisphere, straight side, top hemisphere: one profile of 0 … 1.
    BuildRevolved(b, 18, kSegments, [](float t, float& radius, float& y, float& nr, float& ny) {
        // k is the ring number: 0 to 8 bottom cap, 8 to 10 side, 10 to 18 top cap. Neighbouring
        // formulas agree at 8 and 10, so rounding into the other branch makes no step.
        const float k = t * 18.0f;
        if (k <= 8.0f) {
            const float phi = 0.5f * kPi * (k / 8.0f);
            radius = 0.5f * std::sin(phi);
            y = -0.5f - 0.5f * std::cos(phi);
            nr = std::sin(phi);
            ny = -std::cos(phi);
        } else if (k < 10.0f) {
            radius = 0.5f;
            y = -0.5f + (k - 8.0f) * 0.5f;
            nr = 1;
            ny = 0;
        } else {
            const float phi = 0.5f * kPi * ((k - 10.0f) / 8.0f);
            radius = 0.5f * std::cos(phi);
            y = 0.5f + 0.5f * std::sin(phi);
            nr = std::cos(phi);
            ny = std::sin(phi);
        }
    });
}

void BuildCylinder(MeshBuilder& b) {
    // One ring is enough for a straight side; it leaves both ends open for the discs below.
    BuildRevolved(b, 1, kSegments, [](float t, float& radius, float& y, float& nr, float& ny) {
        radius = 0.5f;
        y = -1.0f + 2.0f * t;
        nr = 1;
        ny = 0;
    });
    BuildDisc(b, 1.0f, 1.0f, kSegments);
    BuildDisc(b, -1.0f, -1.0f, kSegments);
}

void BuildPlane(MeshBuilder& b) {
    // 10 × 10 cells so per-vertex lighting from point lights still looks round.
    const int n = 10;
    std::vector<uint16_t> grid;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            grid.push_back(b.Vertex({-5.0f + static_cast<float>(x), 0, -5.0f + static_cast<float>(z)}, {0, 1, 0},
                                    static_cast<float>(x) / n, static_cast<float>(z) / n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const int i = z * (n + 1) + x;
            // A row has 11 vertices, so the first cell uses 0, 1, 12 and 11.
            b.Quad(grid[static_cast<size_t>(i)], grid[static_cast<size_t>(i + 1)], grid[static_cast<size_t>(i + n + 2)],
                   grid[static_cast<size_t>(i + n + 1)]);
        }
}

void BuildQuad(MeshBuilder& b) {
    const Vec3 n{0, 0, -1};
    const uint16_t i0 = b.Vertex({-0.5f, -0.5f, 0}, n, 0, 0);
    const uint16_t i1 = b.Vertex({0.5f, -0.5f, 0}, n, 1, 0);
    const uint16_t i2 = b.Vertex({0.5f, 0.5f, 0}, n, 1, 1);
    const uint16_t i3 = b.Vertex({-0.5f, 0.5f, 0}, n, 0, 1);
    b.Quad(i0, i1, i2, i3);
}

// Extents are half sizes about the origin: a 2 m capsule has 1.0 along Y. The last line serves
// both "box" and unknown names, matching Build's final branch.
Aabb BoundsOf(std::string_view name) {
    if (name == "sphere") return {{}, {0.5f, 0.5f, 0.5f}};
    if (name == "capsule" || name == "cylinder") return {{}, {0.5f, 1.0f, 0.5f}};
    if (name == "plane") return {{}, {5.0f, 0.0f, 5.0f}};
    if (name == "quad") return {{}, {0.5f, 0.5f, 0.0f}};
    return {{}, {0.5f, 0.5f, 0.5f}};
}

}  // namespace

const std::vector<std::string_view>& PrimitiveMesh::Names() {
    static const std::vector<std::string_view> names = {"box", "sphere", "capsule", "cylinder", "plane", "quad"};
    return names;
}

bool PrimitiveMesh::IsKnown(std::string_view name) {
    for (std::string_view n : Names())
        if (n == name) return true;
    return false;
}

Aabb PrimitiveMesh::LocalBounds(std::string_view name) { return BoundsOf(name); }

MeshData PrimitiveMesh::Build(std::string_view name) {
    MeshData mesh;
    MeshBuilder b(mesh);
    if (name == "sphere")
        BuildSphere(b);
    else if (name == "capsule")
        BuildCapsule(b);
    else if (name == "cylinder")
        BuildCylinder(b);
    else if (name == "plane")
        BuildPlane(b);
    else if (name == "quad")
        BuildQuad(b);
    else
        BuildBox(b);
    // The same box LocalBounds gives, so culling by name and the built mesh agree.
    mesh.bounds = BoundsOf(name);
    return mesh;
}

}  // namespace platform
