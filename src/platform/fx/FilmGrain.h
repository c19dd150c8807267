#pragma once
// Film grain over the picture of the camera on the same object: the
// radiation effect. Switch it with `enabled`; `intensity` 0 … 1 sets how
// strongly the noise covers the image.
#include "platform/core/Behaviour.h"

namespace platform {

class FilmGrain : public Behaviour {
public:
    float intensity = 0.2f;
    float grainSize = 1.5f;  // pixels per grain at 1080 p

    // Whether the grain is drawn this frame (enabled, on an enabled camera, intensity above 0).
    bool isApplied() const;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace platform
