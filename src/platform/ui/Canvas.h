#pragma once
// The root of a UI: designed at a reference resolution (1920×1080) and scaled
// to the screen, matching width and height half-and-half, so one layout fits
// every 16:9-ish window and phone. Canvases draw in sortingOrder (higher on
// top); ties go by the order they were enabled.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0: scale by width, 1: by height

    // The screen (window or render target) size in pixels; 1920×1080 until set.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    // Screen pixels per canvas unit, and the canvas size in canvas units.
    float scaleFactor() const;
    Vec2 size() const;
    // The scale a default canvas has on the current screen.
    static float DefaultScaleFactor();

    // Enabled canvases in drawing order (lowest sortingOrder first).
    static void CollectEnabled(std::vector<Canvas*>& out);
    uint64_t enableOrder() const { return enableOrder_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enableOrder_ = 0;
};

}  // namespace platform
