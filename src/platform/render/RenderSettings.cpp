/*
 * Holds the picture's settings as shared statics. Both resolution setters end in
 * SetResolutionScale, which keeps the scale within its limits.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Screen.h"

namespace platform {

const std::vector<std::string>& RenderSettings::QualityLevelNames() {
    static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return names;
}

// The clamp also keeps quality_ a valid index into the six-entry light table below.
void RenderSettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) { quality_ = Clamp(level, 0, 5); }

int RenderSettings::maxLightsPerObject() {
    static const int lights[6] = {1, 2, 4, 6, 8, 8};
    return lights[quality_];
}

void RenderSettings::SetResolutionScale(float scale) {
    // NaN is the one value that differs from itself, and a clamp cannot be relied on to remove it.
    if (!(scale == scale)) return;  // NaN keeps the old value
    resolutionScale_ = Clamp(scale, 0.25f, 1.0f);
}

void RenderSettings::SetRenderResolution(int width, int height) {
    // The aspect stays the window's: the tighter of the two sides decides.
    if (width <= 0 || height <= 0) return;
    const float sx = static_cast<float>(width) / static_cast<float>(Screen::width());
    const float sy = static_cast<float>(height) / static_cast<float>(Screen::height());
    // On a 1920 × 1080 screen, 1280 × 540 gives 0.67 and 0.5, so 0.5 is used.
    SetResolutionScale(sx < sy ? sx : sy);
}

// Repeats the initial values in the header; change both together.
void RenderSettings::Reset() {
    quality_ = 2;
    resolutionScale_ = 1;
    ambientColor = {0.35f, 0.36f, 0.40f, 1};
    fog = true;
    fogColor = {0.55f, 0.60f, 0.66f, 1};
    fogStart = 30;
    fogEnd = 160;
    skyColor = {0.30f, 0.45f, 0.70f, 1};
    horizonColor = {0.70f, 0.74f, 0.80f, 1};
    groundColor = {0.25f, 0.24f, 0.22f, 1};
}

}  // namespace platform
