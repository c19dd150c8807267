#pragma once
// The game's wrapper around the publisher's ad bridge: every ad the game
// shows or hides goes through here. Off Android (the desktop) no call
// reaches a Java side: videos count as watched, interstitials and banners
// answer ERROR, and the log says what would have been shown.
#include <functional>
#include <string>

#include "services/OrloTypes.h"

namespace game::Orlo {

class Sdk {
public:
    using Callback = std::function<void(AdState)>;
    static constexpr const char* CLASS_NAME = "com.orlo.mini_game.JSBridge";

    static Channel getChannel();
    static void showVideo(Callback callback = {});  // rewarded video
    static void showInter(Callback callback = {});  // interstitial
    static void hideInter();
    static void showBanner(Callback callback = {});
    static void hideBanner();
    static void showInterVideo(Callback callback = {});
    static void showInner(int left, int top, int width, int height, Callback callback = {});  // large image ad
    static void hideInner();
    static void showPrivacy();
    static void showMoreGame();
    static void clickBtnToAd();                      // a button was pressed; the publisher may show an ad
    static std::string getServiceEmail();            // support contact line; empty off Android
    static Size getScreenSize();                     // "1920x1080"; the engine's screen when unusable
    static bool isNumber(const std::string& value);  // a 32-bit integer

    // A remote configuration value converted to T (bool, int, float or
    // std::string); the default whenever there is none or it does not convert.
    template <class T>
    static T getRemoteData(RemoteDataKey name, T defaultValue) {
        std::string raw;
        if (!RemoteString(RemoteDataKeyName(name), raw)) return defaultValue;
        T out = defaultValue;
        Convert(raw, out);
        return out;
    }

    // Parses "WxH"; false when either part is not a positive integer.
    static bool ParseScreenSize(const std::string& text, Size& out);

    // True when a Java side answers (the app runs on Android).
    static bool OnAndroid();

private:
    static void ShowAd(const char* method, const char* log, AdState localAnswer, Callback callback);
    static bool RemoteString(const std::string& name, std::string& out);
    static void Convert(const std::string& raw, bool& out);
    static void Convert(const std::string& raw, int& out);
    static void Convert(const std::string& raw, float& out);
    static void Convert(const std::string& raw, std::string& out) { out = raw; }
};

}  // namespace game::Orlo
