#pragma once
// Run-wide look of the picture: quality level, render resolution, ambient
// light, fog and sky colours. The settings menu picks a quality level and a
// render resolution; a scene's SceneLighting sets the rest when it loads.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class RenderSettings {
public:
    // Quality levels in order: "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
    static const std::vector<std::string>& QualityLevelNames();
    static int qualityLevel() { return quality_; }
    // Clamps to 0 … 5. Every change we make is cheap, so `applyExpensiveChanges`
    // only exists for callers that mirror the settings menu's wording.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int maxLightsPerObject();  // what the quality level allows (1 … 8)

    // The 3D picture is drawn at this fraction of the window (0.25 … 1) and
    // stretched up; the UI always uses full resolution.
    static float resolutionScale() { return resolutionScale_; }
    static void SetResolutionScale(float scale);
    // The same as a size in pixels, relative to the screen (the aspect stays the window's).
    static void SetRenderResolution(int width, int height);

    static inline Color ambientColor{0.35f, 0.36f, 0.40f, 1};
    static inline bool fog = true;
    static inline Color fogColor{0.55f, 0.60f, 0.66f, 1};
    static inline float fogStart = 30;
    static inline float fogEnd = 160;
    static inline Color skyColor{0.30f, 0.45f, 0.70f, 1};  // straight up
    static inline Color horizonColor{0.70f, 0.74f, 0.80f, 1};
    static inline Color groundColor{0.25f, 0.24f, 0.22f, 1};  // below the horizon

    static void Reset();

private:
    static inline int quality_ = 2;
    static inline float resolutionScale_ = 1;
};

}  // namespace platform
