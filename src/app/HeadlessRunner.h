#pragma once
// Runs the game without a window: the same frame loop with a fixed frame
// time, driven by a frame count or an automation console script.
#include "app/Options.h"

namespace app {

int RunHeadless(const Options& options);

}  // namespace app
