/*
 * Puts the language code before a page name's last dot and falls back to the given page.
 */
#include "ui/LocalizedPage.h"

#include <filesystem>

#include "localization/MultiLanguages.h"
#include "platform/core/AssetPaths.h"

namespace game {

std::string LocalizedPage(const std::string& page) {
    const std::string& code = MultiLanguages::Language;
    const size_t dot = page.rfind('.');
    if (code.empty() || code == "en" || dot == std::string::npos) return page;
    const std::string localized = page.substr(0, dot) + "." + code + page.substr(dot);
    // With an error_code a failed lookup doesn't throw; it counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::AssetPaths::Resolve(localized), ec) ? localized : page;
}

}  // namespace game
