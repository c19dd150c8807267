#pragma once
// Where the game's data lives: $EMBERLINE_ASSETS when set, else the folder
// the build was configured with (the source tree's assets/), else assets/
// beside the executable.
#include <string>

namespace platform {

class AssetPaths {
public:
    static std::string Root();                                // no trailing slash
    static std::string Resolve(const std::string& relative);  // Root() + "/" + relative
    static std::string FileUrl(const std::string& relative);  // "file:///abs/path", percent-encoded, for a browser
    static void SetRootForTests(std::string root);            // empty restores the default
    static void SetExecutablePath(const std::string& argv0);  // lets Root() find assets/ beside the binary
};

}  // namespace platform
