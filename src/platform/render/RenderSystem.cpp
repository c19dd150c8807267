#include "platform/render/RenderSystem.h"

#include <vector>

#include "platform/core/ConsoleRegistry.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlUiPass.h"
#include "platform/render/HudOverlay.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"

namespace platform {
namespace {
constexpr const char* kNoRenderer = "no renderer in this run: start with a window or under xvfb-run";

void RegisterConsoleCommands() {
    ConsoleRegistry::Register(
        {"screenshot", "screenshot FILE",
         [](const std::vector<std::string>& args, ConsoleContext&, Json& answer, std::string& error) {
             if (args.size() != 1 || args[0].empty()) {
                 error = "usage: screenshot FILE";
                 return false;
             }
             RenderSystem* rs = FrameLoop::Instance().GetSystem<RenderSystem>();
             if (!rs) {
                 error = kNoRenderer;
                 return false;
             }
             if (!rs->Screenshot(args[0], error)) return false;
             answer["file"] = args[0];
             answer["width"] = Screen::width();
             answer["height"] = Screen::height();
             return true;
         }});
}
}  // namespace

RenderSystem::RenderSystem() {
    // A fresh engine starts with the default look and the headless screen.
    RenderSettings::Reset();
    Screen::Reset();
    HudOverlay::Instance().BeginFrame();
}

RenderSystem::~RenderSystem() {
    // GL objects go while their context still exists.
    gl_.reset();
    window_.reset();
}

void RenderSystem::OnFrameBegin() {
    HudOverlay::Instance().BeginFrame();
    // On screen the canvases lay out for the window; headless they keep their own size.
    if (window_ && drawEveryFrame_) GlUiPass::ShareScreenSize(Screen::width(), Screen::height());
}

void RenderSystem::OnVisibility() { visibility_.Compute(); }

void RenderSystem::OnRender() {
    if (gl_ && drawEveryFrame_) DrawFrame(true);
}

bool RenderSystem::DrawFrame(bool present) {
    if (!gl_) return false;
    const int w = window_ ? window_->drawableWidth() : Screen::width();
    const int h = window_ ? window_->drawableHeight() : Screen::height();
    gl_->Render(visibility_, w, h);
    if (present && window_) {
        gl_->Present(w, h);
        window_->SwapBuffers();
    }
    return true;
}

bool RenderSystem::OpenWindow(std::string& error, const WindowOptions& options) {
    if (window_ && drawEveryFrame_) return true;
    // A hidden screenshot renderer gives way to the real window.
    gl_.reset();
    window_.reset();
    window_ = Window::Open(options, error);
    if (!window_) return false;
    gl_ = GlRenderer::Create(window_->isGles(), error);
    if (!gl_) {
        window_.reset();
        Screen::Reset();
        return false;
    }
    drawEveryFrame_ = true;
    GlUiPass::ShareScreenSize(Screen::width(), Screen::height());
    Log::Info("window " + std::to_string(window_->drawableWidth()) + "x" + std::to_string(window_->drawableHeight()) +
              ", " + gl_->description());
    return true;
}

bool RenderSystem::OpenHiddenRenderer(std::string& error) {
    // Same size as the headless screen, so the picture matches what the
    // UI and camera maths assumed.
    WindowOptions options;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    options.width = Screen::width();
    options.height = Screen::height();
    const int w = Screen::width(), h = Screen::height();
    window_ = Window::Open(options, error);
    if (!window_) {
        error = kNoRenderer;
        return false;
    }
    Screen::SetSize(w, h);  // a hidden window may come out smaller; the picture keeps the headless size
    gl_ = GlRenderer::Create(window_->isGles(), error);
    if (!gl_) {
        window_.reset();
        return false;
    }
    drawEveryFrame_ = false;
    return true;
}

bool RenderSystem::Screenshot(const std::string& path, std::string& error) {
    if (!gl_ && !OpenHiddenRenderer(error)) return false;
    const int w = drawEveryFrame_ && window_ ? window_->drawableWidth() : Screen::width();
    const int h = drawEveryFrame_ && window_ ? window_->drawableHeight() : Screen::height();
    // Between frames: the frame's lists may name renderers destroyed at its
    // end, so the picture gets lists of its own.
    pictureVisibility_.Compute(false);
    gl_->Render(pictureVisibility_, w, h);
    std::vector<uint8_t> pixels;
    int pw = 0, ph = 0;
    if (!gl_->ReadPixels(pixels, pw, ph)) {
        error = "cannot read the rendered picture";
        return false;
    }
    return PngWriter::Write(path, pixels, pw, ph, error);
}

bool InstallRender(bool withWindow, const WindowOptions& options) {
    FrameLoop& loop = FrameLoop::Instance();
    RenderSystem* rs = loop.GetSystem<RenderSystem>();
    if (!rs) rs = static_cast<RenderSystem*>(loop.AddSystem(std::make_unique<RenderSystem>()));
    RegisterConsoleCommands();
    if (!withWindow) return true;
    std::string error;
    if (rs->OpenWindow(error, options)) return true;
    Log::Warning("cannot open the game window: " + error);
    return false;
}

}  // namespace platform
