#pragma once
// Runs the game in its window: real-time frames (poll events, step, draw,
// show) until the window closes or the game asks to quit. With a screenshot
// requested it runs the run's frames at the fixed frame time (so the
// picture repeats), writes the PNG and ends.
// The window's size and full-screen switch are kept in the store
// ("WindowWidth", "WindowHeight", "WindowFullScreen") and come back at the
// next start.
#include "app/Options.h"
#include "platform/render/Window.h"

namespace app {

int RunWindowed(const Options& options);

// The window as the player left it last time (the default size on a first start).
platform::WindowOptions RememberedWindow();

}  // namespace app
