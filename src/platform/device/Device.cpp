/*
 * Reports the device language and platform, and hands web addresses to the system browser, all
 * through static state shared by the whole process. Language text from the app and from the
 * environment both pass through LanguageNameFor, so they accept the same spellings, and a stored
 * override wins over the environment. OpenURL records the address, then checks it, and starts a
 * browser only when the app's permission and a display are both there.
 */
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
    // The first variable that is set and not empty decides, even when it names no known language:
    // LC_ALL=C with LANG=de_DE gives English, because LANG is never reached.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
    return "English";
}

namespace {
// ISO 639-1 code and English name of the languages a device may report.
const std::pair<const char*, const char*> kLanguages[] = {
    {"en", "English"}, {"ru", "Russian"},  {"es", "Spanish"}, {"de", "German"}, {"pt", "Portuguese"},
    {"ko", "Korean"},  {"ja", "Japanese"}, {"zh", "Chinese"}, {"fr", "French"}, {"it", "Italian"},
};

std::string Lower(const std::string& text) {
    std::string out;
    // The cast matters for bytes above 127, as in UTF-8 text: tolower is undefined for negative
    // values other than EOF.
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

void Device::SetSystemLanguage(const std::string& name) {
    override_.clear();
    if (name.empty()) return;
    // Stores the table's spelling, not the caller's, so "ru" and "RUSSIAN" both read back as
    // "Russian".
    override_ = LanguageNameFor(name);
    if (!override_.empty()) return;
    std::string names, codes;
    for (const auto& [code, language] : kLanguages) {
        names += std::string(names.empty() ? "" : ", ") + language;
        codes += std::string(codes.empty() ? "" : ", ") + code;
    }
    Log::Warning("unknown system language '" + name + "': using English; accepted are the names " + names +
                 " (any case; Chinese also as \"Chinese (Simplified)\" or \"Chinese (Traditional)\") and the codes " +
                 codes);
    // Kept as an override, so an unknown name does not fall through to the host's locale.
    override_ = "English";
}

std::string Device::LanguageNameFor(const std::string& nameOrCode) {
    const std::string text = Lower(nameOrCode);
    for (const auto& [code, language] : kLanguages)
        if (text == Lower(language)) return language;
    for (const char* chinese :
         {"chinese (simplified)", "chinese (traditional)", "chinesesimplified", "chinesetraditional"})
        if (text == chinese) return "Chinese";
    // A code, alone or as a locale ("pt_BR.UTF-8", "zh-Hans").
    std::string code;
    // Takes the leading letters only: "pt_br.utf-8" yields "pt", which must be exactly two letters
    // long. "c" and "russia" fail on length and name no language.
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += c;
    }
    if (code.size() != 2 || (code.size() != text.size() && std::isalpha(static_cast<unsigned char>(text[2]))))
        return "";
    for (const auto& [c, language] : kLanguages)
        if (code == c) return language;
    return "";
}

std::string Device::LanguageFromLocale(const std::string& locale) {
    const std::string name = LanguageNameFor(locale);
    return name.empty() ? "English" : name;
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
    // posix_spawnp wants writable argument strings, hence the local copies of the name and the
    // address.
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // The result is an error number, 0 on success, so true means the child was started, not that a
    // page opened.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    // An exited child stays a zombie until waitpid collects it. The pid is captured by value
    // because this function returns first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
}  // namespace

void Device::OpenURL(const std::string& url) {
    // Recorded before the check, so refused addresses also count and show up as the last one.
    lastURL_ = url;
    ++openedCount_;
    if (!IsOpenableURL(url)) {
        Log::Warning("open url: not an http, https or file address, ignored: " + url);
        return;
    }
    // The tests run left to right: without permission nothing is spawned, and a failed launch
    // falls through to the plain log line.
    if (browserAllowed_ && HasDisplay() && LaunchBrowser(url)) {
        Log::Info("open url (system browser): " + url);
        return;
    }
    Log::Info("open url: " + url);
}

void Device::Reset() {
    // Repeats the initial values from the class; a new static needs a line here too.
    override_.clear();
    lastURL_.clear();
    openedCount_ = 0;
    browserAllowed_ = false;
    applicationId_ = kDefaultApplicationIdentifier;
    orientation_ = ScreenOrientation::LandscapeLeft;
}

}  // namespace platform
