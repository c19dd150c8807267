#include "platform/render/VisibilitySet.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

// One renderer's boxes for this pass, each worked out once, when a camera
// first needs it.
class Bounds {
public:
    explicit Bounds(const Renderer& r) : renderer_(r) {}

    // Frustum::Intersects with the exact bounds, settled by the cheap boxes where they can.
    bool SeenBy(const Frustum& f) {
        if (!triedRoot_) {
            triedRoot_ = true;
            haveRoot_ = renderer_.RootCube(root_);
        }
        Frustum::Side side = haveRoot_ ? f.Classify(root_) : Frustum::Side::Crossing;
        if (side == Frustum::Side::Crossing) {
            if (!triedCentre_) {
                triedCentre_ = true;
                haveCentre_ = renderer_.CentreCube(centre_);
            }
            if (haveCentre_) side = f.Classify(centre_);
        }
        if (side != Frustum::Side::Crossing) return side == Frustum::Side::Inside;
        if (!haveExact_) {
            haveExact_ = true;
            exact_ = renderer_.bounds();
        }
        return f.Intersects(exact_);
    }

private:
    const Renderer& renderer_;
    Aabb root_, centre_, exact_;
    bool triedRoot_ = false, haveRoot_ = false, triedCentre_ = false, haveCentre_ = false, haveExact_ = false;
};

}  // namespace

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

    // Each renderer against the cameras that draw its layer. Cheap boxes
    // from the hierarchy's local values settle most of them, wholly outside
    // a view or wholly inside it: first a cube about the root, then a closer
    // one about the box's centre. Only a renderer whose closer cube crosses a
    // view's edge needs its exact bounds, and with them its world matrix and
    // its parents'; a horde off to the sides never computes those at all.
    // The pass is bound by memory more than arithmetic (renderers, their
    // objects and transforms lie all over the heap): fetching a few
    // renderers ahead, one link further each step, overlaps those waits.
    const size_t count = renderers.size();
    for (size_t r = 0; r < count; ++r) {
        if (r + 8 < count) __builtin_prefetch(renderers[r + 8]);
        if (r + 4 < count) __builtin_prefetch(&renderers[r + 4]->gameObject()->layer);
        if (r + 2 < count) __builtin_prefetch(renderers[r + 2]->gameObject()->transform());
        Renderer* renderer = renderers[r];
        const int layer = renderer->gameObject()->layer;
        Bounds bounds(*renderer);
        bool seen = false;
        for (int c = 0; c < cameraCount_; ++c) {
            CameraView& v = views_[static_cast<size_t>(c)];
            if (!v.camera->SeesLayer(layer) || !bounds.SeenBy(v.frustum)) continue;
            v.visible.push_back(renderer);
            seen = true;
        }
        if (markRenderers) renderer->visible_ = seen;
    }
    if (markRenderers) {
        Renderer::markedFrame_ = Time::frameCount();
        marked_ = true;
    }
}

VisibilitySet::~VisibilitySet() {
    if (marked_) Renderer::markedFrame_ = -1;  // no pass marks them any more
}

const CameraView* VisibilitySet::FindView(const Camera* camera) const {
    for (int i = 0; i < cameraCount_; ++i)
        if (views_[static_cast<size_t>(i)].camera == camera) return &views_[static_cast<size_t>(i)];
    return nullptr;
}

}  // namespace platform
