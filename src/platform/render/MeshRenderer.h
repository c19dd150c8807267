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
    std::string mesh = "box";         // "box" | "sphere" | "capsule" | "cylinder" | "plane" | "quad"
    Material material;                // the look in use
    std::vector<Material> materials;  // prepared looks

    // Puts materials[index] on; false (and no change) for an index outside the list.
    bool UseMaterial(int index);
    Aabb bounds() const override;
    bool RootCube(Aabb& out) const override;
    bool CentreCube(Aabb& out) const override;
    Aabb localBounds() const;  // the mesh's box before the transform

    void Awake() override;

private:
    // What RootCube and CentreCube worked out below the hierarchy's root,
    // valid while the pose below the root is the same (Transform::poseSerial),
    // no part was re-parented anywhere (Transform::parentingSerial) and the
    // mesh's box is the same: then only the root's own values are read, not
    // every transform up to it.
    struct BelowRoot {
        const Transform* root = nullptr;
        uint64_t parenting = 0;
        uint32_t pose = 0;
        Aabb local;
        bool fresh(const Aabb& box) const;
        void Remember(const Transform& hierarchyRoot, const Aabb& box);  // as of now
    };
    struct RootReach : BelowRoot {
        float reach = 0;  // how far the box can spread about the root's position
    };
    struct RootCentre : BelowRoot {
        Vec3 centre{};      // the box's centre in the root's parent-less frame, before the root's own values
        float stretch = 1;  // how much the levels below the root stretch lengths
    };
    mutable RootReach rootReach_;
    mutable RootCentre rootCentre_;
};

}  // namespace platform
