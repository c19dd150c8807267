#include "platform/render/VisibilitySet.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace platform {

void VisibilitySet::Compute(bool markRenderers) {
    const std::vector<Renderer*>& renderers = Renderer::Enabled();
    const std::vector<Camera*>& cameras = Camera::allCameras();

    // Cameras in draw order; equal depths keep their creation order. An
    // insertion sort: cameras are few and std::stable_sort would allocate.
    order_.assign(cameras.begin(), cameras.end());
    for (size_t i = 1; i < order_.size(); ++i)
        for (size_t j = i; j > 0 && order_[j]->depth < order_[j - 1]->depth; --j) std::swap(order_[j], order_[j - 1]);
    cameraCount_ = static_cast<int>(order_.size());
    if (views_.size() < order_.size()) views_.resize(order_.size());
    for (size_t i = 0; i < order_.size(); ++i) {
        CameraView& v = views_[i];
        v.camera = order_[i];
        v.view = v.camera->worldToCameraMatrix();
        v.projection = v.camera->projectionMatrix();
        v.viewProjection = v.projection * v.view;
        v.frustum = Frustum::FromViewProjection(v.viewProjection);
        v.position = v.camera->transform()->position();
        v.visible.clear();
        if (v.visible.capacity() < renderers.size()) v.visible.reserve(renderers.size() + renderers.size() / 2);
    }

    // Bounds once per renderer, then every camera tests them.
    bounds_.resize(renderers.size());
    for (size_t r = 0; r < renderers.size(); ++r) bounds_[r] = renderers[r]->bounds();

    for (size_t r = 0; r < renderers.size(); ++r) {
        Renderer* renderer = renderers[r];
        const int layer = renderer->gameObject()->layer;
        bool seen = false;
        for (int c = 0; c < cameraCount_; ++c) {
            CameraView& v = views_[static_cast<size_t>(c)];
            if (!v.camera->SeesLayer(layer)) continue;
            if (!v.frustum.Intersects(bounds_[r])) continue;
            v.visible.push_back(renderer);
            seen = true;
        }
        if (markRenderers) renderer->visible_ = seen;
    }
}

const CameraView* VisibilitySet::FindView(const Camera* camera) const {
    for (int i = 0; i < cameraCount_; ++i)
        if (views_[static_cast<size_t>(i)].camera == camera) return &views_[static_cast<size_t>(i)];
    return nullptr;
}

}  // namespace platform
