/*
 * Draws a smoothed frame rate on every update and rebuilds its text only when the rounded number
 * changes.
 */
#include "ui/FPSDisplay.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/OverlayLabel.h"

using namespace platform;

namespace game {

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame: from 0.020 s, a 0.030 s frame gives 0.021 s,
    // shown as 48 fps.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    // The test avoids dividing by zero.
    const int fps = deltaTime > 0 ? static_cast<int>(std::lround(1.0f / deltaTime)) : 0;
    if (fps != shownFps_) {
        shownFps_ = fps;
        label_ = std::to_string(fps) + " fps";
    }
    const int w = Screen::width(), h = Screen::height();
    const UiRect rect{0, static_cast<float>(h - 100), static_cast<float>(w), static_cast<float>(h * 2 / 100)};
    OverlayLabel::Draw(rect, label_, h * 2 / 20, Color{0, 0, 0.5f, 1}, TextAnchor::UpperRight);
}

EMBERLINE_REGISTER(FPSDisplay, platform::Behaviour) { t.Field("deltaTime", &FPSDisplay::deltaTime); }

}  // namespace game
