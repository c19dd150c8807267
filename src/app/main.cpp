// emberline: the game. With a display it opens a window; with --headless it
// runs the same frame loop without one, for tests, the bot and benchmarks.
#include <cstdio>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "app/HeadlessRunner.h"
#include "app/InterfaceOperations.h"
#include "app/Options.h"
#include "app/WindowRunner.h"
#include "core/GameplaySettings.h"
#include "platform/assets/AssetValidator.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "emberline: %s\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    platform::AssetPaths::SetExecutablePath(argv[0]);
    // A window unless told otherwise or driven by a script; without a display, headless.
    bool windowed = !options.headless && options.script.empty();
    if (windowed && !platform::Window::DisplayAvailable()) {
        platform::Log::Warning("no display: running headless");
        windowed = false;
    }
    options.headless = !windowed;
    if (!options.screenshot.empty() && options.frames < 0 && options.script.empty()) options.frames = 30;
    if (!app::SetUpEngine(options, error)) {
        std::fprintf(stderr, "emberline: %s\n", error.c_str());
        return 2;
    }
    if (options.checkAssets) {
        // Everything the engine, the game and this program look up, against the data.
        const platform::ValidationReport report = platform::AssetValidator::ValidateAll();
        std::printf("checked %zu scenes, %zu prefabs and %zu animation graphs: %s\n", report.scenes.size(),
                    report.prefabs.size(), report.graphs.size(), report.ok() ? "no problems" : "problems found");
        if (!report.ok()) std::fputs(report.Summary().c_str(), stdout);
        // Every operation other parts and tools use must be callable by name.
        const std::vector<std::string> uncallable = app::UncallableOperations();
        for (const std::string& op : uncallable) std::printf("not callable through the console: %s\n", op.c_str());
        app::ShutDownEngine();
        return report.ok() && uncallable.empty() ? 0 : 1;
    }
    if (!platform::InstallRender(windowed, app::RememberedWindow())) {
        platform::Log::Warning("no display: running headless");
        windowed = false;
        options.headless = true;
        platform::Clock::FollowRealTime(false);  // headless runs move the clock with the frames
    }
    // The menu seeds the first-run defaults and loads the balance tables at its
    // first start; a run that starts elsewhere does it first, or its waves
    // would have no zombies.
    if (options.scene != "MenuScene") game::GameplaySettings::PrepareRun();
    if (!platform::SceneManager::Instance().LoadSceneNow(options.scene, &error)) {
        std::fprintf(stderr, "emberline: cannot start in scene %s: %s\n", options.scene.c_str(), error.c_str());
        app::ShutDownEngine();
        return 2;
    }
    // Only a player at a window gets pages in the system browser; headless runs log them.
    platform::Device::SetBrowserAllowed(windowed);
    int code = windowed ? app::RunWindowed(options) : app::RunHeadless(options);
    if (!windowed && !options.screenshot.empty() && code == 0) {
        // Headless frames, then the picture through a hidden window (a display such as xvfb-run's is enough).
        auto* render = platform::FrameLoop::Instance().GetSystem<platform::RenderSystem>();
        if (!render || !render->Screenshot(options.screenshot, error)) {
            std::fprintf(stderr, "emberline: screenshot failed: %s\n", render ? error.c_str() : "no renderer");
            code = 1;
        }
    }
    app::ShutDownEngine();
    return code;
}
