/*
 * Restores the static clock state to its starting values, with time scale 1.
 */
#include "platform/core/Time.h"

namespace platform {
void Time::Reset() {
    time_ = unscaledTime_ = fixedTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixed_ = false;
}
}  // namespace platform
