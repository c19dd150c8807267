#pragma once
// The result of one visibility pass: the enabled cameras in draw order and,
// for each, the renderers inside its frustum and culling mask. The render
// system fills it every frame (headless too); the GL renderer draws from it.
// Buffers keep their capacity, so a steady frame allocates nothing.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Aabb.h"
#include "platform/render/Frustum.h"

namespace platform {

class Camera;
class Renderer;

struct CameraView {
    Camera* camera = nullptr;
    Mat4 view;
    Mat4 projection;
    Mat4 viewProjection;
    Frustum frustum;
    Vec3 position{};
    std::vector<Renderer*> visible;  // in no particular order
};

class VisibilitySet {
public:
    // Recomputes everything from the enabled cameras and renderers. The
    // frame's pass also marks each renderer seen or unseen (game code reads
    // that); a picture taken between frames leaves the marks alone.
    void Compute(bool markRenderers = true);
    VisibilitySet() = default;
    VisibilitySet(const VisibilitySet&) = delete;
    VisibilitySet& operator=(const VisibilitySet&) = delete;
    ~VisibilitySet();

    int cameraCount() const { return cameraCount_; }
    const CameraView& view(int i) const { return views_[static_cast<size_t>(i)]; }
    const CameraView* FindView(const Camera* camera) const;

private:
    std::vector<CameraView> views_;  // grows to the most cameras seen, never shrinks
    std::vector<Camera*> order_;
    int cameraCount_ = 0;
    bool marked_ = false;  // this set's passes mark the renderers
};

}  // namespace platform
