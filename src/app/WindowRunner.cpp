#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>

#include "platform/core/FrameLoop.h"
#include "platform/core/InputEvents.h"
#include "platform/core/Log.h"
#include "platform/input/TouchControls.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"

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
    if (!wanted || in.IsKeyDown(Key::Escape))
        next = false;
    else if (!captured && in.IsMouseButtonDown(0))
        next = true;
    if (next != captured) {
        window.SetRelativeMouseMode(next);
        captured = next;
    }
}
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullScreenKey = "WindowFullScreen";
constexpr int kMinSide = 320, kMaxSide = 16384;

// Writes the window's size and mode when they changed (a resize or F11), so
// the next start opens the window the same way.
void RememberWindow(const Window& window, int& lastW, int& lastH, int& lastFull) {
    KeyValueStore* store = KeyValueStore::Current();
    if (!store) return;
    const int full = window.isFullScreen() ? 1 : 0;
    if (full != lastFull) {
        store->SetInt(kFullScreenKey, full);
        lastFull = full;
    }
    if (full) return;  // the windowed size stays what it was before full screen
    const int w = window.windowWidth(), h = window.windowHeight();
    if (w < kMinSide || h < kMinSide || (w == lastW && h == lastH)) return;
    store->SetInt(kWidthKey, w);
    store->SetInt(kHeightKey, h);
    lastW = w;
    lastH = h;
}
}  // namespace

WindowOptions RememberedWindow() {
    WindowOptions o;
    const KeyValueStore* store = KeyValueStore::Current();
    if (!store) return o;
    const int w = store->GetInt(kWidthKey, o.width), h = store->GetInt(kHeightKey, o.height);
    // A size from a broken or foreign store never opens an absurd window.
    if (w >= kMinSide && w <= kMaxSide && h >= kMinSide && h <= kMaxSide) {
        o.width = w;
        o.height = h;
    }
    o.fullScreen = store->GetInt(kFullScreenKey, 0) == 1;
    return o;
}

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
    int lastW = 0, lastH = 0, lastFull = -1;
    if (const KeyValueStore* store = KeyValueStore::Current()) {
        lastW = store->GetInt(kWidthKey, 0);
        lastH = store->GetInt(kHeightKey, 0);
        lastFull = store->GetInt(kFullScreenKey, 0);
    }
    while ((limit < 0 || frames < limit)) {
        if (!window->PollEvents()) break;  // closed, or the game asked to quit
        if (!screenshot) {
            UpdatePointerCapture(*window, captured);
            RememberWindow(*window, lastW, lastH, lastFull);
        }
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
