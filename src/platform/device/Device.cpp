#include "platform/device/Device.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

std::string Device::SystemLanguage() {
    if (!override_.empty()) return override_;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
    return "English";
}

void Device::SetSystemLanguage(const std::string& name) { override_ = name; }

std::string Device::LanguageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"zh", "Chinese"}, {"de", "German"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"pt", "Portuguese"},
        {"ru", "Russian"}, {"es", "Spanish"}, {"fr", "French"}, {"it", "Italian"}, {"en", "English"},
    };
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    return "English";
}

void Device::OpenURL(const std::string& url) {
    lastURL_ = url;
    Log::Info("open url: " + url);
}

void Device::Reset() {
    override_.clear();
    lastURL_.clear();
    orientation_ = ScreenOrientation::LandscapeLeft;
}

}  // namespace platform
