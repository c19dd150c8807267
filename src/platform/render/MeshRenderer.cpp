#include "platform/render/MeshRenderer.h"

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

}  // namespace platform
