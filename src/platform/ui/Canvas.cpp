/*
 * Turns the screen size into a scale for each canvas and keeps the registry from which the drawing
 * order is made. OnEnable and OnDisable maintain the registry; CollectEnabled prunes it and sorts
 * the enabled canvases on each call. The screen size is shared by all canvases and read afresh
 * whenever a scale is asked for, so a resize needs no further call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
int gScreenWidth = 1920;
int gScreenHeight = 1080;
uint64_t gEnableCounter = 0;

std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

float ScaleFor(Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    // Geometric blend of the two scales, like the designers' tools do it.
    const float logW = std::log2(gScreenWidth / reference.x);
    const float logH = std::log2(gScreenHeight / reference.y);
    // For a 1920×1080 reference, a 3840×1080 screen gives logs 1 and 0; a match of 0.5 blends them
    // to 0.5, a scale of about 1.41.
    const float scale = std::exp2(logW + (logH - logW) * Clamp01(match));
    // size() divides by the scale, so it must not reach zero.
    return scale > 1e-4f ? scale : 1e-4f;
}
}  // namespace

void Canvas::SetScreenSize(int width, int height) {
    gScreenWidth = std::max(1, width);
    gScreenHeight = std::max(1, height);
}
int Canvas::ScreenWidth() { return gScreenWidth; }
int Canvas::ScreenHeight() { return gScreenHeight; }

float Canvas::scaleFactor() const { return ScaleFor(referenceResolution, matchWidthOrHeight); }
float Canvas::DefaultScaleFactor() { return ScaleFor({1920, 1080}, 0.5f); }

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {gScreenWidth / s, gScreenHeight / s};
}

void Canvas::OnEnable() {
    // A fresh number at each enabling puts a re-enabled canvas above the others that share its
    // sortingOrder.
    enableOrder_ = ++gEnableCounter;
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), Ref<Canvas>(this)) == all.end()) all.push_back(this);
}

void Canvas::OnDisable() {
    auto& all = Registry();
    // Dead references are swept out along with this canvas.
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; }),
              all.end());
}

void Canvas::CollectEnabled(std::vector<Canvas*>& out) {
    out.clear();
    auto& all = Registry();
    size_t keep = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        Canvas* c = all[i].Get();
        if (!c) continue;  // destroyed without OnDisable (engine reset)
        // Live entries slide down over the dead ones in their old order; the resize below cuts off
        // the tail.
        all[keep++] = all[i];
        if (c->IsActiveAndEnabled()) out.push_back(c);
    }
    all.resize(keep);
    // Insertion sort: a handful of canvases, and no scratch allocation per frame.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        for (; j > 0; --j) {
            const Canvas* p = out[j - 1];
            const bool after = p->sortingOrder > c->sortingOrder ||
                               (p->sortingOrder == c->sortingOrder && p->enableOrder_ > c->enableOrder_);
            if (!after) break;
            out[j] = out[j - 1];
        }
        out[j] = c;
    }
}

EMBERLINE_REGISTER(Canvas, Behaviour) {
    t.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace platform
