#pragma once
// The desktop game window: an SDL2 window with a GLES 3.0 context (a desktop
// GL 3.3 core context when the driver offers no GLES). It turns the
// system's events into the engine's raw input (InputEvents), focus changes
// and a close request, and polls the first game controller (plugged in or
// out while the game runs). No SDL type leaks out of this header.
#include <memory>
#include <string>

namespace platform {

struct WindowOptions {
    std::string title = "Emberline";
    int width = 1280;  // landscape 16:9 by default
    int height = 720;
    bool hidden = false;  // for screenshots of headless runs
    bool resizable = true;
    bool vsync = true;
    bool fullScreen = false;  // start full screen (the desktop's size)
};

class Window {
public:
    // Whether a visible window can open (a display is reachable). Hidden
    // windows for screenshots also work on SDL's offscreen driver without one.
    static bool DisplayAvailable();
    // Opens the window and makes its GL context current; null with a reason on failure.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();

    // Delivers pending system events; false once the window was asked to close.
    bool PollEvents();
    void SwapBuffers();  // shows the frame (waits for vsync when on)

    int drawableWidth() const;  // pixels of the GL surface
    int drawableHeight() const;
    int windowWidth() const;  // the window's size on the desktop (not full screen: its last size)
    int windowHeight() const;
    bool isGles() const;  // a GLES context (else desktop core)
    bool closeRequested() const;
    void SetFullScreen(bool on);
    bool isFullScreen() const;
    // Captured pointer for mouse look: the cursor hides and only motion counts.
    void SetRelativeMouseMode(bool on);

    // Any code may ask the game to end (a menu's quit button); the window
    // runner sees it on its next poll.
    static void RequestQuit();
    static bool QuitRequested();
    static void ClearQuitRequest();

private:
    Window();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
