#include "platform/core/AssetPaths.h"

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {
std::string gOverride;
std::string gExeDir;
}

std::string AssetPaths::Root() {
    if (!gOverride.empty()) return gOverride;
    if (const char* env = std::getenv("EMBERLINE_ASSETS"); env && *env) return env;
#ifdef EMBERLINE_ASSET_DIR
    if (std::filesystem::is_directory(EMBERLINE_ASSET_DIR)) return EMBERLINE_ASSET_DIR;
#endif
    if (!gExeDir.empty()) {
        for (const char* rel : {"assets", "../assets", "../share/emberline/assets"}) {
            std::filesystem::path p = std::filesystem::path(gExeDir) / rel;
            if (std::filesystem::is_directory(p)) return p.lexically_normal().string();
        }
    }
    return "assets";
}

std::string AssetPaths::Resolve(const std::string& relative) { return Root() + "/" + relative; }

void AssetPaths::SetRootForTests(std::string root) { gOverride = std::move(root); }

void AssetPaths::SetExecutablePath(const std::string& argv0) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(argv0, ec);
    gExeDir = ec ? std::string() : p.parent_path().string();
}

}  // namespace platform
