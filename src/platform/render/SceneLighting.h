#pragma once
// Put one in a scene to give it its own ambient light, fog and sky; the
// values replace the run-wide ones when it is enabled.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

class SceneLighting : public Behaviour {
public:
    Color ambientColor{0.35f, 0.36f, 0.40f, 1};
    bool fog = true;
    Color fogColor{0.55f, 0.60f, 0.66f, 1};
    float fogStart = 30;
    float fogEnd = 160;
    Color skyColor{0.30f, 0.45f, 0.70f, 1};
    Color horizonColor{0.70f, 0.74f, 0.80f, 1};
    Color groundColor{0.25f, 0.24f, 0.22f, 1};

    void OnEnable() override;  // applies the values
};

}  // namespace platform
