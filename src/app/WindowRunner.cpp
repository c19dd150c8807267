#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>

#include "platform/core/FrameLoop.h"
#include "platform/core/InputEvents.h"
#include "platform/input/TouchControls.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

using namespace platform;

namespace app {
namespace {
// Mouse look needs a captured pointer; menus need the cursor. The pointer is
// captured while a scene has touch controls that want mouse look, released by
// Escape (the pause request) and captured again by a click.
void UpdatePointerCapture(Window& window, bool& captured) {
    TouchControls* controls = TouchControls::Current();
    const bool wanted = controls && controls->mouseLook;
    const InputEvents& in = InputEvents::Instance();
    bool next = captured;
    if (!wanted || in.IsKeyDown(Key::Escape)) next = false;
    else if (!captured && in.IsMouseButtonDown(0)) next = true;
    if (next != captured) {
        window.SetRelativeMouseMode(next);
        captured = next;
    }
}
}  // namespace

int RunWindowed(const Options& o) {
    RenderSystem* render = FrameLoop::Instance().GetSystem<RenderSystem>();
    Window* window = render ? render->window() : nullptr;
    if (!window) {
        Log::Error("no game window to run in");
        return 2;
    }
    // Ctrl+C and termination arrive from SDL as a close request, like the window's close button.
    const bool screenshot = !o.screenshot.empty();
    const long long limit = o.frames >= 0 ? o.frames : (screenshot ? 30 : -1);
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    long long frames = 0;
    bool captured = false;
    while ((limit < 0 || frames < limit)) {
        if (!window->PollEvents()) break;  // closed, or the game asked to quit
        if (!screenshot) UpdatePointerCapture(*window, captured);
        const auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A screenshot run is reproducible; a played run follows the wall clock.
        dt = screenshot ? static_cast<float>(o.fixedDt) : std::min(dt, 0.25f);
        FrameLoop::Instance().Step(dt);
        ++frames;
    }
    if (screenshot) {
        std::string error;
        if (!render->Screenshot(o.screenshot, error)) {
            Log::Error("screenshot failed: " + error);
            return 1;
        }
        Log::Info("screenshot written to " + o.screenshot);
    }
    return 0;
}

}  // namespace app
