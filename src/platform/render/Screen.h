#pragma once
// The size of the screen the game draws to, in pixels. The window sets it
// when it opens and on every resize; headless runs keep 1920×1080 so screen
// maths (UI, indicators, camera rays) is the same as on a typical display.
// Screen pixels have their origin at the top left, like pointer events.

namespace platform {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
    static void SetSize(int width, int height);  // the window (or a test) reports the drawable size

    // Fullscreen is a request the window carries out on its next event poll.
    static bool fullScreen() { return fullScreen_; }
    static void SetFullScreen(bool on) { fullScreen_ = on; }

    static void Reset();  // 1920×1080, windowed

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline bool fullScreen_ = false;
};

}  // namespace platform
