/*
 * Holds one frame's marks and film grain in a shared instance; a grain request at or below the
 * stored intensity leaves both grain values alone.
 */
#include "platform/render/HudOverlay.h"

namespace platform {

HudOverlay& HudOverlay::Instance() {
    static HudOverlay instance;
    return instance;
}

void HudOverlay::RequestFilmGrain(float intensity, float grainSize) {
    if (intensity <= grainIntensity_) return;
    grainIntensity_ = Clamp01(intensity);
    grainSize_ = grainSize < 1 ? 1 : grainSize;
}

void HudOverlay::BeginFrame() {
    marks_.clear();
    grainIntensity_ = 0;
    grainSize_ = 1;
}

}  // namespace platform
