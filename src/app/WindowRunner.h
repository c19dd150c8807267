#pragma once
// Runs the game in its window: real-time frames (poll events, step, draw,
// show) until the window closes or the game asks to quit. With a screenshot
// requested it runs the run's frames at the fixed frame time (so the
// picture repeats), writes the PNG and ends.
#include "app/Options.h"

namespace app {

int RunWindowed(const Options& options);

}  // namespace app
