/*
 * Runs one chain per run: Awake settles the single instance and the description's address,
 * OnEnable calls Init, and Init counts the launch and starts Fetch. Fetch passes the answer to
 * ApplyDescription, asks IsPageDue and then opens the page. The launch count and the last show
 * time live in the KeyValueStore, so the decision spans several runs. The server address has to be
 * set before Awake, which reads it once. The screen is turned for the page when it has loaded and
 * back to landscape when the browser closes.
 */
#include "services/PromoSDK.h"

#include <cctype>
#include <charconv>

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/InAppBrowser.h"
#include "platform/store/DateForm.h"
#include "platform/store/KeyValueStore.h"
#include "services/AdvertismentManager.h"

using namespace platform;

namespace game {

namespace {
// These are the names of saved entries; changing one loses the count or the moment stored by
// earlier runs.
constexpr const char* kCountLaunch = "CountLaunch";
constexpr const char* kTimeLastShow = "TimeLastShow";
constexpr int64_t kFileTimeEpochTicks = 504911232000000000;  // 1601-01-01 00:00 in ticks since 0001-01-01

// Missing leaves a field at its present value, while Bad makes ApplyDescription stop.
enum class Read { Missing, Ok, Bad };

// Every value of the description is read as text; null or "" counts as missing.
Read ReadText(const Json& doc, const std::string& key, std::string& out) {
    // An absent or null key leaves out as it was, so the result must be checked before the text is
    // used; ApplyDescription reuses one string for all its keys.
    const auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return Read::Missing;
    if (it->is_string())
        out = it->get<std::string>();
    else if (it->is_boolean())
        out = it->get<bool>() ? "true" : "false";
    else if (it->is_number())
        out = it->dump();
    else
        return Read::Bad;  // an object or a list is no value
    return out.empty() ? Read::Missing : Read::Ok;
}

bool ParseBool(const std::string& text, bool& out) {
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") {
        out = true;
        return true;
    }
    if (lower == "false") {
        out = false;
        return true;
    }
    return false;
}

// Spaces around the number and a leading plus are skipped first, since std::from_chars accepts
// neither: " +42 " gives 42. Text such as "12a", "1.5" or 2147483648 is refused and leaves out
// alone.
bool ParseInt(const std::string& text, int& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b < e && text[b] == '+') ++b;
    int v = 0;
    const auto r = std::from_chars(text.data() + b, text.data() + e, v);
    if (b == e || r.ec != std::errc{} || r.ptr != text.data() + e) return false;
    out = v;
    return true;
}
}  // namespace

void PromoSDK::SetServerBaseUrl(std::string baseUrl) {
    // Awake appends a relative path directly, so the slash has to be there. An empty address stays
    // empty, because that means no server.
    if (!baseUrl.empty() && baseUrl.back() != '/') baseUrl += '/';
    serverBaseUrl_ = std::move(baseUrl);
}

void PromoSDK::Awake() {
    // A second copy removes itself and leaves the first in charge. The same instance test in
    // OnEnable keeps the copy from counting a launch, and the one in OnDestroy keeps it from
    // clearing the pointer to the survivor.
    if (_instance && _instance != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject());
    if (serverBaseUrl_.empty()) return;
    // The file time in the query keeps caches from answering an old description.
    const int64_t fileTime = Clock::UtcNow().ticks - kFileTimeEpochTicks;
    JSON_URL = serverBaseUrl_ + "_sdk/json/" + Device::ApplicationIdentifier() + ".json?v=" + std::to_string(fileTime);
}

void PromoSDK::OnEnable() {
    if (_instance == this) Init();
}

void PromoSDK::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void PromoSDK::Init() {
    if (isInit) return;
    // Set before the work, so enabling the component again neither counts another launch nor adds
    // the browser callbacks twice.
    isInit = true;
    // Completes the description's keys, for example "url" to "urlAndroid", and so must be set
    // before a description is applied.
    suffix = "Android";
    if (KeyValueStore* store = KeyValueStore::Current()) {
        // Counted before Fetch starts, so IsPageDue sees the present launch included: the first
        // run reads 1.
        store->SetInt(kCountLaunch, store->GetInt(kCountLaunch, 0) + 1);
        // Written only when absent, so a moment saved by an earlier run survives.
        if (!store->HasKey(kTimeLastShow)) DateForm::WriteDate(*store, kTimeLastShow, DateForm::DefaultDate());
    }
    bridge = FindObjectOfType<InAppBrowser>();
    if (InAppBrowser* b = bridge.Get()) {
        // The browser keeps these callbacks, so they hold a Ref and look the component up on each
        // call instead of using a raw pointer.
        Ref<PromoSDK> self(this);
        auto back = [self] {
            if (PromoSDK* p = self.Get()) p->ChangeOrientationForGame();
        };
        b->AddClosed(back);
        b->AddBackButton(back);
    }
    Device::SetOrientation(ScreenOrientation::LandscapeLeft);
    StartCoroutine(Fetch());
}

Routine PromoSDK::Fetch() {
    if (JSON_URL.empty()) {
        Log::Debug("promotion page: no server set, nothing fetched");
        fetchDone = true;
        co_return;
    }
    auto request = HttpClient::GetAsync(JSON_URL, requestTimeoutSeconds);
    Until answered{[request] { return request->IsDone(); }};  // named: see Routine.h
    co_await answered;
    const HttpResponse& r = request->Response();
    // An error page is no description: only a 2xx answer's text counts.
    if (!r.ok())
        Log::Info("promotion page: no description (" +
                  (r.error.empty() ? "status " + std::to_string(r.status) : r.error) + ")");
    // A failed request skips ApplyDescription, so all fields keep their values and no page opens.
    const bool read = r.ok() && ApplyDescription(r.body);
    fetchDone = true;
    if (!read || !IsPageDue()) co_return;
    // Added before the page is loaded, so the end of loading finds the callback in place.
    if (InAppBrowser* b = bridge.Get()) {
        Ref<PromoSDK> self(this);
        b->AddFinishedLoading([self] {
            if (PromoSDK* p = self.Get()) p->ChangeOrientationForBrowser();
        });
    }
    OpenBrowser("Start");
}

Json PromoSDK::ParseShallowJson(const std::string& text, int maxDepth) {
    // The engine's depth-limited reader: a hostile answer can make neither
    // the parser nor the tree's copies and destruction go arbitrarily deep.
    Json doc;
    std::string error;
    if (!platform::ParseJsonLimited(text, doc, error, maxDepth)) return nullptr;
    return doc;
}

// Keys are applied in order and the first unreadable one ends the reading, but fields set before
// it keep their new values. If skipLaunchAndroid is "abc", PAGE_URL may already be changed, yet
// the false result stops Fetch from opening it.
bool PromoSDK::ApplyDescription(const std::string& text) {
    if (text.empty()) return false;
    Json doc = ParseShallowJson(text);
    // Catches both the null of a failed parse and valid JSON of another kind, such as a list;
    // jsonArray then keeps the earlier description.
    if (!doc.is_object()) {
        Log::Warning("promotion page: the description is not a JSON object");
        return false;
    }
    jsonArray = std::move(doc);
    std::string v;
    auto stop = [](const std::string& key) {
        Log::Warning("promotion page: \"" + key + "\" does not read, the rest is ignored");
        return false;
    };
    auto readBool = [&](const std::string& key, bool& field) {
        Read r = ReadText(jsonArray, key, v);
        // Converting into a local first means the field changes only when the text reads.
        bool b = false;
        if (r == Read::Ok && !ParseBool(v, b)) r = Read::Bad;
        if (r == Read::Ok) field = b;
        return r;
    };
    auto readInt = [&](const std::string& key, int& field) {
        Read r = ReadText(jsonArray, key, v);
        int n = 0;
        if (r == Read::Ok && !ParseInt(v, n)) r = Read::Bad;
        if (r == Read::Ok) field = n;
        return r;
    };

    if (readBool("portrait", portraitOrientation) == Read::Bad) return stop("portrait");
    const Read banner = readBool("bannerStatus" + suffix, bannerStatus);
    if (banner == Read::Bad) return stop("bannerStatus" + suffix);
    // Copied only when the description holds a value; otherwise the ad manager keeps its own
    // setting.
    if (banner == Read::Ok)
        if (AdvertismentManager* ads = FindObjectOfType<AdvertismentManager>()) ads->bannerStatus = bannerStatus;
    if (readBool("needShowPage" + suffix, needShowPage) == Read::Bad) return stop("needShowPage" + suffix);
    switch (ReadText(jsonArray, "url" + suffix, v)) {
        case Read::Bad: return stop("url" + suffix);
        case Read::Ok: PAGE_URL = v; break;
        case Read::Missing: break;
    }
    if (readInt("skipLaunch" + suffix, skipLaunch) == Read::Bad) return stop("skipLaunch" + suffix);
    if (readInt("minsBetweenShows" + suffix, minsBetweenShows) == Read::Bad) return stop("minsBetweenShows" + suffix);
    return true;
}

bool PromoSDK::IsPageDue() const {
    KeyValueStore* store = KeyValueStore::Current();
    if (!needShowPage || !store) return false;
    // The comparison is strict: with skipLaunch 2 the page is held back on launches 1 and 2 and
    // can first appear on launch 3.
    if (!(skipLaunch < store->GetInt(kCountLaunch, 0))) return false;
    const double minutes = DateForm::ElapsedSeconds(DateForm::ReadDate(*store, kTimeLastShow), Clock::Now()) / 60.0;
    // Also strict: with minsBetweenShows 30, 1800 seconds give exactly 30.0 and are not enough,
    // while 1801 are.
    return minutes > minsBetweenShows;
}

void PromoSDK::OpenBrowser(const std::string& /*location*/) {
    if (!isInit || PAGE_URL.empty()) return;
    // The moment is saved before loading and even if no browser was found, so the interval starts
    // again with each attempt that has an address.
    if (KeyValueStore* store = KeyValueStore::Current()) DateForm::WriteNow(*store, kTimeLastShow);
    // The browser is only told the address; nothing is drawn.
    if (InAppBrowser* b = bridge.Get()) b->Load(PAGE_URL);
}

void PromoSDK::ChangeOrientationForBrowser() {
    Device::SetOrientation(portraitOrientation ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
}

void PromoSDK::ChangeOrientationForGame() { Device::SetOrientation(ScreenOrientation::LandscapeLeft); }

void PromoSDK::OnApplicationFocus(bool hasFocus) {
    // Acts only on regaining focus, and skips the call if the screen is already in landscape.
    if (hasFocus && Device::orientation() != ScreenOrientation::LandscapeLeft)
        Device::SetOrientation(ScreenOrientation::LandscapeLeft);
}

EMBERLINE_REGISTER(PromoSDK, platform::Behaviour) {
    t.Field("jsonArray", &PromoSDK::jsonArray)
        .Field("bridge", &PromoSDK::bridge)
        .Field("needAds", &PromoSDK::needAds)
        .Field("bannerStatus", &PromoSDK::bannerStatus)
        .Field("needShowPage", &PromoSDK::needShowPage)
        .Field("portraitOrientation", &PromoSDK::portraitOrientation)
        .Field("isInit", &PromoSDK::isInit)
        .Field("skipLaunch", &PromoSDK::skipLaunch)
        .Field("minsBetweenShows", &PromoSDK::minsBetweenShows)
        .Field("JSON_URL", &PromoSDK::JSON_URL)
        .Field("PAGE_URL", &PromoSDK::PAGE_URL)
        .Field("suffix", &PromoSDK::suffix)
        .Field("requestTimeoutSeconds", &PromoSDK::requestTimeoutSeconds)
        .Field("fetchDone", &PromoSDK::fetchDone)
        .Property("NeedShowPage", &PromoSDK::NeedShowPage)
        .Property("IsInit", &PromoSDK::IsInit)
        .Property("NeedAds", &PromoSDK::NeedAds)
        .Method("Init", &PromoSDK::Init)
        .Method("OpenBrowser", &PromoSDK::OpenBrowser)
        .Method("ChangeOrientationForBrowser", &PromoSDK::ChangeOrientationForBrowser)
        .Method("ChangeOrientationForGame", &PromoSDK::ChangeOrientationForGame);
}

}  // namespace game
