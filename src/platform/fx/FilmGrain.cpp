/*
 * Requests film grain from the HUD overlay in each LateUpdate where isApplied holds, which makes
 * that method the one place for the conditions.
 */
#include "platform/fx/FilmGrain.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/HudOverlay.h"
#include "platform/render/Screen.h"

namespace platform {

EMBERLINE_REGISTER(FilmGrain, Behaviour) {
    t.Field("intensity", &FilmGrain::intensity)
        .Field("grainSize", &FilmGrain::grainSize)
        .Property("isApplied", &FilmGrain::isApplied);
}

bool FilmGrain::isApplied() const {
    if (!IsActiveAndEnabled() || intensity <= 0) return false;
    // Looked up on each call, so a camera added or disabled later counts from the next check.
    const Camera* cam = GetComponent<Camera>();
    return cam && cam->IsActiveAndEnabled();
}

void FilmGrain::Start() {
    if (!GetComponent<Camera>())
        Log::WarningOnce("filmgrain:" + gameObject()->name,
                         "film grain on " + gameObject()->name + " needs a camera there");
}

void FilmGrain::LateUpdate() {
    if (!isApplied()) return;
    // Keeps the grain's share of the picture constant: 1.5 pixels at height 1080 become 3 at 2160.
    const float scale = static_cast<float>(Screen::height()) / 1080.0f;
    HudOverlay::Instance().RequestFilmGrain(intensity, grainSize * scale);
}

}  // namespace platform
