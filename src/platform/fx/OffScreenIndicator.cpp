/*
 * Keeps one marker per target and draws each as a marker with an arrow beside it. Refresh projects
 * the target through the main camera and lets Place choose the position and angle, which stay in
 * the marker for callers to read. LateUpdate first drops markers whose targets are gone, then
 * refreshes and draws the others.
 */
#include "platform/fx/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/HudOverlay.h"
#include "platform/render/Screen.h"

namespace platform {

EMBERLINE_REGISTER(OffScreenIndicator, Behaviour) {
    t.Field("edgePadding", &OffScreenIndicator::edgePadding)
        .Field("markerSize", &OffScreenIndicator::markerSize)
        .Field("kindColors", &OffScreenIndicator::kindColors)
        .Property("indicatorCount", &OffScreenIndicator::indicatorCount)
        .Method("ClearIndicators", &OffScreenIndicator::ClearIndicators);
}

void OffScreenIndicator::AddIndicator(Transform* target, int kind) {
    if (!target) return;
    for (OffScreenMarker& m : markers_)
        if (m.target == target) {
            m.kind = kind;
            return;
        }
    OffScreenMarker m;
    m.target = target;
    m.kind = kind;
    // Placed at once, so FindMarker gives a usable position before the next LateUpdate. Without a
    // main camera the marker keeps its default values until one exists.
    if (const Camera* cam = Camera::main()) Refresh(m, *cam);
    markers_.push_back(m);
}

void OffScreenIndicator::RemoveIndicator(Transform* target) {
    markers_.erase(std::remove_if(markers_.begin(), markers_.end(),
                                  [target](const OffScreenMarker& m) { return m.target == target; }),
                   markers_.end());
}

bool OffScreenIndicator::HasIndicator(const Transform* target) const { return FindMarker(target) != nullptr; }

const OffScreenMarker* OffScreenIndicator::FindMarker(const Transform* target) const {
    // A null target matches nothing, not even a marker whose own target is gone. The returned
    // pointer holds only until the marker list changes.
    for (const OffScreenMarker& m : markers_)
        if (m.target.Get() == target && target) return &m;
    return nullptr;
}

void OffScreenIndicator::ClearIndicators() { markers_.clear(); }

Vec2 OffScreenIndicator::Place(Vec3 p, Vec2 size, float padding, bool& onScreen, float& angle) {
    const Vec2 centre = size * 0.5f;
    // A point behind the camera can still project inside the screen rectangle, so the depth has to
    // be tested too.
    onScreen = p.z > 0 && p.x >= 0 && p.x <= size.x && p.y >= 0 && p.y <= size.y;
    Vec2 d{p.x - centre.x, p.y - centre.y};
    if (onScreen) {
        angle = 180;  // over the target, pointing down at it
        return {p.x, p.y};
    }
    // Behind the camera the projection mirrors through the centre: undo it.
    if (p.z <= 0) d = d * -1.0f;
    if (d.Length() < 1e-3f) d = {0, 1};  // dead behind: point down
    // The floor of 1 keeps the inset rectangle from collapsing or inverting when the padding
    // exceeds half the screen.
    const float halfW = std::max(1.0f, centre.x - padding), halfH = std::max(1.0f, centre.y - padding);
    const float sx = std::fabs(d.x) > 1e-6f ? halfW / std::fabs(d.x) : 1e30f;
    const float sy = std::fabs(d.y) > 1e-6f ? halfH / std::fabs(d.y) : 1e30f;
    const float s = std::min(sx, sy);
    // Screen y points down, so -d.y makes 0 degrees up and 90 right.
    angle = std::atan2(d.x, -d.y) * kRad2Deg;
    return centre + d * s;
}

void OffScreenIndicator::Refresh(OffScreenMarker& m, const Camera& camera) const {
    const Transform* t = m.target.Get();
    // A vanished target leaves the last placement untouched.
    if (!t) return;
    const Vec3 sp = camera.WorldToScreenPoint(t->position());
    const float scale = static_cast<float>(Screen::height()) / 1080.0f;
    m.screenPosition = Place(sp, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                             edgePadding * scale, m.onScreen, m.angle);
}

void OffScreenIndicator::LateUpdate() {
    // Targets that were destroyed take their markers with them.
    markers_.erase(
        std::remove_if(markers_.begin(), markers_.end(), [](const OffScreenMarker& m) { return m.target.IsNull(); }),
        markers_.end());
    const Camera* cam = Camera::main();
    // Without a main camera, dead markers have still been removed but nothing is drawn.
    if (!cam) return;
    const float scale = static_cast<float>(Screen::height()) / 1080.0f;
    for (OffScreenMarker& m : markers_) {
        Refresh(m, *cam);
        // An out-of-range kind takes the nearest colour: with two colours, 5 uses index 1 and -1
        // uses index 0. The empty case comes first because the upper bound would be -1.
        const Color colour =
            kindColors.empty()
                ? Color::White()
                : kindColors[static_cast<size_t>(std::clamp(m.kind, 0, static_cast<int>(kindColors.size()) - 1))];
        HudMark marker;
        marker.shape = HudShape::Marker;
        marker.center = m.screenPosition;
        marker.size = markerSize * scale;
        marker.color = colour;
        HudOverlay::Instance().Add(marker);
        // Copied from the marker to share its colour; shape, angle, size and centre are then
        // replaced.
        HudMark arrow = marker;
        arrow.shape = HudShape::Arrow;
        arrow.angle = m.angle;
        arrow.size = markerSize * scale * 0.8f;
        // The arrow sits just outside the marker on the side it points to.
        const float a = m.angle * kDeg2Rad;
        // At height 1080 with markerSize 40 the arrow is 32 pixels and its centre 30 from the
        // marker's. On screen the angle is 180, which puts it below the marker.
        arrow.center = m.screenPosition + Vec2{std::sin(a), -std::cos(a)} * (markerSize * scale * 0.75f);
        HudOverlay::Instance().Add(arrow);
    }
}

}  // namespace platform
