#pragma once
// Draws one of the built-in meshes (PrimitiveMesh.h) with a material. The
// object's transform places, turns and scales it. `materials` holds the other
// looks a designer prepared (say default and burnt); UseMaterial swaps one in.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
public:
    std::string mesh = "box";           // "box" | "sphere" | "capsule" | "cylinder" | "plane" | "quad"
    Material material;                  // the look in use
    std::vector<Material> materials;    // prepared looks

    // Puts materials[index] on; false (and no change) for an index outside the list.
    bool UseMaterial(int index);
    Aabb bounds() const override;
    bool RootCube(Aabb& out) const override;
    bool CentreCube(Aabb& out) const override;
    Aabb localBounds() const;           // the mesh's box before the transform

    void Awake() override;

private:
    // RootCube's last answer, valid while no length in the hierarchy has
    // changed (Transform::shapeSerial), no part was re-parented anywhere
    // (Transform::parentingSerial) and the mesh's box is the same: then only
    // the root's position is read, not every transform up to it.
    struct RootReach {
        const Transform* root = nullptr;
        uint64_t parenting = 0;
        uint32_t shape = 0;
        Aabb local;
        float reach = 0;  // how far the box can spread about the root's position
    };
    mutable RootReach rootReach_;
};

}  // namespace platform
