#pragma once
// Markers for places in the world the player should find (the tutorial's
// doors and shops). While a target is on screen its marker sits over it;
// off screen (or behind the camera) the marker slides to the screen edge on
// the target's side and an arrow points the way. Positions are pixels from
// the top left, relative to the main camera.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Camera;

struct OffScreenMarker {
    Ref<Transform> target;
    int kind = 0;           // picks the colour in `kindColors`
    Vec2 screenPosition{};  // where the marker is drawn
    bool onScreen = false;
    float angle = 0;  // arrow direction, degrees clockwise from up
};

class OffScreenIndicator : public Behaviour {
public:
    float edgePadding = 48;  // pixels between an edge marker and the screen edge at 1080 p
    float markerSize = 40;   // pixels at 1080 p
    std::vector<Color> kindColors{{1.0f, 0.80f, 0.15f, 1}, {1.0f, 0.80f, 0.15f, 1}};

    // Adds a marker for `target` (one per target: a second call changes the kind).
    void AddIndicator(Transform* target, int kind);
    void RemoveIndicator(Transform* target);
    bool HasIndicator(const Transform* target) const;
    void ClearIndicators();
    int indicatorCount() const { return static_cast<int>(markers_.size()); }
    const OffScreenMarker* FindMarker(const Transform* target) const;
    const std::vector<OffScreenMarker>& markers() const { return markers_; }

    // Where a marker goes for a camera-space screen point (pixels, z the
    // distance ahead) on a screen of `screenSize`: the point itself when on
    // screen, else the edge of the rectangle inset by `padding`.
    static Vec2 Place(Vec3 screenPoint, Vec2 screenSize, float padding, bool& onScreen, float& angle);

    void LateUpdate() override;

private:
    void Refresh(OffScreenMarker& m, const Camera& camera) const;
    std::vector<OffScreenMarker> markers_;
};

}  // namespace platform
