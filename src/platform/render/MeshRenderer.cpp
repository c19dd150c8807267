#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/PrimitiveMesh.h"

namespace platform {

EMBERLINE_REGISTER(MeshRenderer, Renderer) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("materials", &MeshRenderer::materials)
        .Method("UseMaterial", &MeshRenderer::UseMaterial);
}

void MeshRenderer::Awake() {
    if (!PrimitiveMesh::IsKnown(mesh))
        Log::WarningOnce("mesh:" + mesh, "unknown mesh '" + mesh + "' on " + gameObject()->name + ": drawn as a box");
}

bool MeshRenderer::UseMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(materials.size())) return false;
    material = materials[static_cast<size_t>(index)];
    return true;
}

Aabb MeshRenderer::localBounds() const { return PrimitiveMesh::LocalBounds(mesh); }

Aabb MeshRenderer::bounds() const { return localBounds().Transformed(transform()->localToWorldMatrix()); }

namespace {

// How much a level of the hierarchy can stretch lengths: its largest scale,
// times |q|^2 + |1 - |q|^2| for a quaternion a little off unit length.
float Stretch(const Transform& t) {
    const Vec3 s = t.localScale();
    const Quat q = t.localRotation();
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z))) * (n + std::fabs(1.0f - n));
}

// A cube about `centre` holding a box that spreads `spread` on every side,
// with slack for the rounding of the exact matrices it must hold.
Aabb Cube(Vec3 centre, float spread) {
    const float size = std::max(std::fabs(centre.x), std::max(std::fabs(centre.y), std::fabs(centre.z))) + spread;
    const float half = spread + 1e-3f + 1e-4f * size;
    return {centre, {half, half, half}};
}

}  // namespace

// The parenting serial is checked first: while it holds, `root` is still an
// ancestor of this renderer, so it is alive and may be read.
bool MeshRenderer::BelowRoot::fresh(const Aabb& box) const {
    return root && parenting == Transform::parentingSerial() && pose == root->poseSerial() &&
           local.center == box.center && local.extents == box.extents;
}

void MeshRenderer::BelowRoot::Remember(const Transform& hierarchyRoot, const Aabb& box) {
    root = &hierarchyRoot;
    parenting = Transform::parentingSerial();
    pose = hierarchyRoot.poseSerial();
    local = box;
}

// Rotations keep lengths and each level stretches them by at most
// Stretch(), so walking up to the root bounds how far the box's centre can
// be from the root (reach) and how far the rotated box's world box can
// spread around that centre (spread), whatever the rotations are.

bool MeshRenderer::RootCube(Aabb& out) const {
    const Aabb local = localBounds();
    if (rootReach_.fresh(local)) {
        out = Cube(rootReach_.root->localPosition(), rootReach_.reach);
        return true;
    }
    const Transform* t = transform();
    float reach = local.center.Length();
    float spread = local.extents.x + local.extents.y + local.extents.z;
    for (;;) {
        const float grow = Stretch(*t);
        reach *= grow;
        spread *= grow;
        const Transform* up = t->parent();
        if (!up) break;
        reach += t->localPosition().Length();
        t = up;
    }
    // Rotations only enter through their length, 1 to within rounding, which
    // the cube's slack covers; so the reach stays good while they turn.
    rootReach_.Remember(*t, local);
    rootReach_.reach = reach + spread;
    out = Cube(t->localPosition(), reach + spread);
    return true;
}

// The box's centre carried up exactly as the world matrix carries it (a
// point costs much less than a matrix); the spread bounded as above.
bool MeshRenderer::CentreCube(Aabb& out) const {
    const Aabb local = localBounds();
    auto up = [](const Transform& t, Vec3 p) {
        const Vec3 s = t.localScale();
        const Quat q = t.localRotation();
        const Vec3 u{q.x, q.y, q.z};
        const Vec3 v = Scale(s, p);
        const Vec3 w = Cross(u, v) * 2.0f;
        return v + w * q.w + Cross(u, w) + t.localPosition();
    };
    if (!rootCentre_.fresh(local)) {
        Vec3 centre = local.center;
        float stretch = 1;
        const Transform* t = transform();
        for (; t->parent(); t = t->parent()) {
            centre = up(*t, centre);
            stretch *= Stretch(*t);
        }
        rootCentre_.Remember(*t, local);
        rootCentre_.centre = centre;
        rootCentre_.stretch = stretch;
    }
    const Transform& root = *rootCentre_.root;
    const float stretch = rootCentre_.stretch * Stretch(root);
    out = Cube(up(root, rootCentre_.centre), stretch * (local.extents.x + local.extents.y + local.extents.z));
    return true;
}

}  // namespace platform
