#pragma once
// What the game asks of the device itself: the system language, the
// screen orientation, opening a web page in the system browser. On the
// desktop the language comes from --system-language or the host's locale,
// and pages are only recorded (a headless run must never start a browser).
#include <string>

namespace platform {

enum class ScreenOrientation : int { LandscapeLeft = 0, LandscapeRight = 1, Portrait = 2 };

class Device {
public:
    // The device language by its English name ("Portuguese", "Chinese (Simplified)" …).
    static std::string SystemLanguage();
    // Set by the app from --system-language; empty falls back to the host's locale.
    // Takes a language name in any case ("russian", "Chinese (Simplified)") or an
    // ISO 639-1 code ("ru", "zh", also "pt_BR"); anything else is logged with the
    // accepted values and reads as English.
    static void SetSystemLanguage(const std::string& name);
    // The English language name for such a text; empty when it names no language we know.
    static std::string LanguageNameFor(const std::string& nameOrCode);
    // Maps a POSIX locale ("pt_BR.UTF-8", "de", "C") to a language name; "English" when unknown.
    static std::string LanguageFromLocale(const std::string& locale);

    static ScreenOrientation orientation() { return orientation_; }
    static void SetOrientation(ScreenOrientation o) { orientation_ = o; }

    // Asks the system browser for a page; the desktop records it and logs a line.
    static void OpenURL(const std::string& url);
    static const std::string& lastOpenedURL() { return lastURL_; }

    static void Reset();   // tests: no override, nothing opened

private:
    static inline std::string override_;
    static inline std::string lastURL_;
    static inline ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace platform
