#pragma once
// The cross-promotion page: at start-up the promotion server's description
// (a flat JSON object) says whether the page is due (launch count and a
// minimum interval), where it lives, which orientation it wants, and whether
// banners are on (copied to the ad manager). One instance lives for the whole
// run. Opening the page only records the moment it was shown; nothing is
// drawn. The server's base address is a setting (--promo-url); without one
// nothing is fetched.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Json.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class InAppBrowser;
}

namespace game {

class PromoSDK : public platform::Behaviour {
public:
    static inline PromoSDK* _instance = nullptr;  // the one live instance

    platform::Json jsonArray;                      // the parsed description
    platform::Ref<platform::InAppBrowser> bridge;  // found by type at start-up
    bool needAds = true;                           // no operation reads it
    bool bannerStatus = true;
    bool needShowPage = false;
    bool portraitOrientation = true;
    bool isInit = false;
    int skipLaunch = 0;
    int minsBetweenShows = 0;
    std::string JSON_URL;
    std::string PAGE_URL;
    std::string suffix;
    double requestTimeoutSeconds = 5.0;  // the description's request gives up after this
    bool fetchDone = false;              // the fetch routine has ended, whatever its outcome

    bool NeedShowPage() const { return needShowPage; }
    bool IsInit() const { return isInit; }
    bool NeedAds() const { return needAds; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    void Init();
    void OpenBrowser(const std::string& location);
    void ChangeOrientationForBrowser();
    void ChangeOrientationForGame();

    // The base address of the promotion server ("http://host:port/"); empty: none.
    static void SetServerBaseUrl(std::string baseUrl);
    static const std::string& ServerBaseUrl() { return serverBaseUrl_; }
    // Reads a description (the routine's steps 2 to 4 without the request):
    // false when it ended early (empty, malformed, a value that does not read).
    bool ApplyDescription(const std::string& text);
    // Whether the page is due now by the fields read and the saved entries.
    bool IsPageDue() const;
    // The description's text parsed, or null when it is not JSON or nests deeper than maxDepth.
    static platform::Json ParseShallowJson(const std::string& text, int maxDepth = 8);

private:
    platform::Routine Fetch();
    static inline std::string serverBaseUrl_;
};

}  // namespace game
