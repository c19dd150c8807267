#pragma once
// The render service. Every frame it works out what each camera sees
// (headless too, so "seen by a camera" never depends on having a screen);
// with a window it then draws the cameras, the UI and the effects and shows
// the picture. Screenshots render the current frame into a PNG.
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/render/VisibilitySet.h"
#include "platform/render/Window.h"

namespace platform {

class GlRenderer;
class Window;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    const char* Name() const override { return "render"; }

    void OnFrameBegin() override;  // effect marks start over
    void OnVisibility() override;  // frustum visibility of every renderer
    void OnRender() override;      // draws and shows the frame (with a window)

    // Opens the game window and its GL renderer; false with a reason when
    // there is no display or no GL context.
    bool OpenWindow(std::string& error, const WindowOptions& options = {});
    Window* window() const { return window_.get(); }
    bool hasRenderer() const { return gl_ != nullptr; }
    const VisibilitySet& visibility() const { return visibility_; }

    // Renders the current frame and writes it as a PNG. Headless runs open a
    // hidden window for it when a display exists (xvfb-run is enough).
    bool Screenshot(const std::string& path, std::string& error);

private:
    bool OpenHiddenRenderer(std::string& error);
    bool DrawFrame(bool present);

    VisibilitySet visibility_;
    VisibilitySet pictureVisibility_;  // for screenshots taken between frames
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> gl_;
    bool drawEveryFrame_ = false;  // a hidden screenshot window draws on request only
};

// Adds the render system (once). With `withWindow` it also opens the game
// window; returns false when a window was asked for and could not open (the
// system then works headless).
bool InstallRender(bool withWindow, const WindowOptions& options = {});

}  // namespace platform
