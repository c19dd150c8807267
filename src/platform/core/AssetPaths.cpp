/*
 * Finds the asset folder and turns relative names into paths or browser URLs. Root runs its search
 * again on each call and the first match wins, so a changed override or environment variable takes
 * effect at once.
 */
#include "platform/core/AssetPaths.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {
std::string gOverride;
std::string gExeDir;
}  // namespace

std::string AssetPaths::Root() {
    if (!gOverride.empty()) return gOverride;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("EMBERLINE_ASSETS"); env && *env) return env;
#ifdef EMBERLINE_ASSET_DIR
    if (std::filesystem::is_directory(EMBERLINE_ASSET_DIR)) return EMBERLINE_ASSET_DIR;
#endif
    if (!gExeDir.empty()) {
        for (const char* rel : {"assets", "../assets", "../share/emberline/assets"}) {
            std::filesystem::path p = std::filesystem::path(gExeDir) / rel;
            // Normalising folds the dots away: /opt/game/bin/../assets becomes /opt/game/assets.
            if (std::filesystem::is_directory(p)) return p.lexically_normal().string();
        }
    }
    return "assets";
}

std::string AssetPaths::Resolve(const std::string& relative) { return Root() + "/" + relative; }

std::string AssetPaths::FileUrl(const std::string& relative) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(Resolve(relative), ec);
    const std::string path = (ec ? std::filesystem::path(Resolve(relative)) : p.lexically_normal()).string();
    static const char* const kHex = "0123456789ABCDEF";
    std::string url = "file://";
    // Unsigned, so bytes above 127 stay valid for isalnum and as kHex indexes. A space, 0x20,
    // gives digits 2 and 0, hence %20.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

void AssetPaths::SetRootForTests(std::string root) { gOverride = std::move(root); }

void AssetPaths::SetExecutablePath(const std::string& argv0) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(argv0, ec);
    // On an error the folder is left empty, and Root then skips the search beside the executable.
    gExeDir = ec ? std::string() : p.parent_path().string();
}

}  // namespace platform
