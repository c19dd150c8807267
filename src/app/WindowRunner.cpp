#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

namespace {
// One windowed run: the state that lives from frame to frame.
struct WindowedRun {
    Window* window = nullptr;
    bool screenshot = false;
    double fixedDt = 0;
    long long limit = -1;
    long long frames = 0;
    bool captured = false;
    int lastW = 0, lastH = 0, lastFull = -1;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();

    bool Running() const { return limit < 0 || frames < limit; }

    // One frame; false once the window closed or the game asked to quit.
    bool Tick() {
        if (!window->PollEvents()) return false;
        if (!screenshot) {
            UpdatePointerCapture(*window, captured);
            RememberWindow(*window, lastW, lastH, lastFull);
        }
        const auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A screenshot run is reproducible; a played run follows the wall clock.
        dt = screenshot ? static_cast<float>(fixedDt) : std::min(dt, 0.25f);
        FrameLoop::Instance().Step(dt);
        ++frames;
        return true;
    }
};

#ifdef __EMSCRIPTEN__
// The browser owns the loop: it calls one frame per display refresh, and the
// page stays alive after main() returns.
void BrowserFrame(void* arg) {
    auto* run = static_cast<WindowedRun*>(arg);
    if (!run->Running() || !run->Tick()) emscripten_cancel_main_loop();
}
#endif
}  // namespace

int RunWindowed(const Options& o) {
    RenderSystem* render = FrameLoop::Instance().GetSystem<RenderSystem>();
    Window* window = render ? render->window() : nullptr;
    if (!window) {
        Log::Error("no game window to run in");
        return 2;
    }
    // Ctrl+C and termination arrive from SDL as a close request, like the window's close button.
    static WindowedRun run;
    run = WindowedRun{};
    run.window = window;
    run.screenshot = !o.screenshot.empty();
    run.fixedDt = o.fixedDt;
    run.limit = o.frames >= 0 ? o.frames : (run.screenshot ? 30 : -1);
    if (const KeyValueStore* store = KeyValueStore::Current()) {
        run.lastW = store->GetInt(kWidthKey, 0);
        run.lastH = store->GetInt(kHeightKey, 0);
        run.lastFull = store->GetInt(kFullScreenKey, 0);
    }
#ifdef __EMSCRIPTEN__
    // Never returns: the engine keeps running in the page.
    emscripten_set_main_loop_arg(BrowserFrame, &run, 0, 1);
#endif
    while (run.Running()) {
        if (!run.Tick()) break;  // closed, or the game asked to quit
    }
    if (run.screenshot) {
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
