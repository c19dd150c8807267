// emberline: the game. With a display it opens a window; with --headless it
// runs the same frame loop without one, for tests, the bot and benchmarks.
#include <cstdio>
#include <string>

#include "app/EngineSetup.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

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
    if (!options.headless) {
        platform::Log::Warning("this build has no desktop window yet; running headless");
        options.headless = true;
    }
    if (!app::SetUpEngine(options, error)) {
        std::fprintf(stderr, "emberline: %s\n", error.c_str());
        return 2;
    }
    if (!platform::SceneManager::Instance().LoadSceneNow(options.scene, &error)) {
        std::fprintf(stderr, "emberline: cannot start in scene %s: %s\n", options.scene.c_str(), error.c_str());
        app::ShutDownEngine();
        return 2;
    }
    const int code = app::RunHeadless(options);
    app::ShutDownEngine();
    return code;
}
