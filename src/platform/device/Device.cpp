#include "platform/device/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/core/Log.h"

extern char** environ;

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

const char* Device::PlatformName() {
#ifdef __ANDROID__
    return "Android";
#else
    return "Desktop";
#endif
}

bool Device::IsOpenableURL(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "file://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme)) {
            // Control characters have no place in an address handed to another program.
            for (char c : url)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
            return true;
        }
    return false;
}

namespace {
bool HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

// xdg-open with the address as its one argument (no shell in between); the
// child is reaped on a thread of its own so the frame never waits for it.
bool LaunchBrowser(const std::string& url) {
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
}  // namespace

void Device::OpenURL(const std::string& url) {
    lastURL_ = url;
    ++openedCount_;
    if (!IsOpenableURL(url)) {
        Log::Warning("open url: not an http, https or file address, ignored: " + url);
        return;
    }
    if (browserAllowed_ && HasDisplay() && LaunchBrowser(url)) {
        Log::Info("open url (system browser): " + url);
        return;
    }
    Log::Info("open url: " + url);
}

void Device::Reset() {
    override_.clear();
    lastURL_.clear();
    openedCount_ = 0;
    browserAllowed_ = false;
    applicationId_ = kDefaultApplicationIdentifier;
    orientation_ = ScreenOrientation::LandscapeLeft;
}

}  // namespace platform
