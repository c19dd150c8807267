/*
 * Plays whole application starts of PromoSDK against a local HTTP server and checks what the
 * fetched description does to its fields, the ad manager, the stored launch data and the screen
 * orientation. Serve sets the next answer, Launch builds a fresh component and steps frames until
 * its fetch has ended, and the test then reads the results. The in-memory store outlives each
 * component, so repeated launches within a test behave like successive starts of one installation.
 * Intervals between shows follow a clock set by hand, while waiting for the network uses real
 * time. The server's handler shares the answer fields with the test under a mutex.
 */
#include "services/PromoSDK.h"

#include <chrono>
#include <mutex>
#include <thread>

#include <map>

#include "platform/core/Clock.h"
#include "platform/core/Find.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/InAppBrowser.h"
#include "platform/store/DateForm.h"
#include "platform/store/KeyValueStore.h"
#include "services/AdvertismentManager.h"
#include "support/EngineFixture.h"

using namespace platform;
using game::PromoSDK;

namespace {

// Has to equal the path PromoSDK requests below the base address, or the handler below is not
// reached.
constexpr const char* kPath = "/_sdk/json/com.emberline.game.json";

class PromoSDKTest : public EngineFixture {
protected:
    std::unique_ptr<KeyValueStore> store;
    LocalHttpServer server;
    // Guards the answer fields and lastQuery, which the server's handler uses as well.
    std::mutex mutex;
    std::string description = "{}";  // what the server answers
    int status = 200;
    double delay = 0;
    std::map<std::string, std::string> lastQuery;

    void SetUp() override {
        EngineFixture::SetUp();
        StoreOptions o;
        o.inMemory = true;
        store = KeyValueStore::Open("", o);
        KeyValueStore::SetCurrent(store.get());
        NetworkReachability::Override(Reachability::None);  // the ad manager's check asks nobody
        // This flag and _instance are static and would carry over from the test before.
        game::AdvertismentManager::isInitialized = false;
        PromoSDK::_instance = nullptr;
        Device::Reset();
        // The base set-up put the clock back on host time; from here it is set by hand, so that 59
        // and 61 minutes can be told apart without waiting.
        Clock::FollowRealTime(false);
        DateTime start;
        ASSERT_TRUE(DateTime::TryParseIso("2026-05-01T12:00:00", start, DateKind::Local));
        Clock::SetLocal(start);
        server.Route(kPath, [this](const LocalHttpRequest& r) {
            std::lock_guard lock(mutex);
            lastQuery = r.query;
            LocalHttpReply reply{status, description, "application/json"};
            // The delay travels with the reply instead of being slept here, so the mutex is not
            // held during a stall and Serve can go on.
            reply.delaySeconds = delay;
            return reply;
        });
        ASSERT_TRUE(server.Start());
        PromoSDK::SetServerBaseUrl(server.BaseUrl());
        // Made before any PromoSDK, so that the banner switch finds its receiver.
        GameObject::Create("AdvertismentManager")->AddComponent<game::AdvertismentManager>();
    }
    void TearDown() override {
        // The scene goes first, while the server and the store that its components use still
        // exist.
        EngineFixture::TearDown();
        // The handler uses the mutex and the answer fields, which are declared after the server
        // and so destroyed before it; it must be stopped by now.
        server.Stop();
        PromoSDK::SetServerBaseUrl("");
        PromoSDK::_instance = nullptr;
        game::AdvertismentManager::isInitialized = false;
        NetworkReachability::Override(std::nullopt);
        Device::Reset();
        // The current store is a plain pointer to an object that dies with the fixture.
        KeyValueStore::SetCurrent(nullptr);
    }
    // Sets all three values each time: a call with only a body also brings back status 200 and no
    // delay.
    void Serve(std::string body, int code = 200, double stall = 0) {
        std::lock_guard lock(mutex);
        description = std::move(body);
        status = code;
        delay = stall;
    }
    // One start of the application: a fresh component that runs until its fetch ended.
    PromoSDK* Launch(double timeout = 5.0) {
        // While an instance is registered a new copy would remove itself, so the old one is
        // destroyed and the pointer cleared first.
        if (PromoSDK* old = PromoSDK::_instance) FrameLoop::Instance().DestroyImmediate(old->gameObject());
        PromoSDK::_instance = nullptr;
        GameObject* o = GameObject::Create("PromoSDK");
        // Kept inactive until the browser and the time-out are in place; activating it then starts
        // the component with both.
        o->SetActive(false);
        o->AddComponent<InAppBrowser>();
        auto* p = o->AddComponent<PromoSDK>();
        p->requestTimeoutSeconds = timeout;
        o->SetActive(true);
        const auto begin = std::chrono::steady_clock::now();
        // The limit uses the steady clock because the game clock stands still. It ends a hanging
        // fetch after 15 s, so fetchDone may still be false on return.
        while (!p->fetchDone && std::chrono::steady_clock::now() - begin < std::chrono::seconds(15)) {
            Frames(1);
            // Gives the server and the request real time to progress between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return p;
    }
    static game::AdvertismentManager* Ads() { return FindObjectOfType<game::AdvertismentManager>(); }
    // The moment is stored as text in encoded form; kDefaultDateValue stands for a page that was
    // never shown.
    int64_t LastShow() {
        int64_t v = 0;
        DateForm::TryParse(store->GetString("TimeLastShow"), v);
        return v;
    }
};

}  // namespace

// A page is due when the launch count exceeds skipLaunch and the interval since the last show has
// passed. With skip 1, launch 1 is refused and launch 2 shows; after that only the 60 minutes
// decide.
TEST_F(PromoSDKTest, LaunchesAreCountedAndThePageIsDueBySkipAndInterval) {
    Serve(R"({"portrait":"False","bannerStatusAndroid":"false","needShowPageAndroid":"TRUE",
              "urlAndroid":"http://127.0.0.1/page","skipLaunchAndroid":"1","minsBetweenShowsAndroid":"60"})");
    PromoSDK* p = Launch();
    EXPECT_EQ(store->GetInt("CountLaunch"), 1);
    EXPECT_TRUE(p->isInit);
    EXPECT_EQ(p->suffix, "Android");
    EXPECT_FALSE(p->portraitOrientation);
    EXPECT_FALSE(p->bannerStatus);
    EXPECT_FALSE(Ads()->bannerStatus) << "the banner switch reaches the ad manager";
    EXPECT_TRUE(p->NeedShowPage());
    EXPECT_EQ(p->PAGE_URL, "http://127.0.0.1/page");
    EXPECT_EQ(p->skipLaunch, 1);
    EXPECT_EQ(p->minsBetweenShows, 60);
    EXPECT_EQ(LastShow(), DateForm::kDefaultDateValue) << "first launch, skip 1: not due";
    {
        std::lock_guard lock(mutex);
        // Checked first, because the lookup below would insert an empty text for a missing key and
        // stoll would throw on it.
        ASSERT_TRUE(lastQuery.count("v"));
        EXPECT_GT(std::stoll(lastQuery["v"]), 130000000000000000LL) << "a file time (since 1601) of today";
    }

    p = Launch();  // second launch: the 1970 moment is long enough ago
    EXPECT_EQ(store->GetInt("CountLaunch"), 2);
    EXPECT_NE(LastShow(), DateForm::kDefaultDateValue);
    EXPECT_NEAR(DateForm::ElapsedSeconds(DateForm::Decode(LastShow()), Clock::Now()), 0, 2);
    EXPECT_EQ(p->bridge->url(), "http://127.0.0.1/page");
    const int64_t shown = LastShow();

    Clock::Advance(59 * 60);
    Launch();
    EXPECT_EQ(LastShow(), shown) << "59 minutes later: too soon";
    // The refused launch did not move the stored time, so the minutes add up: 59 + 2 = 61, above
    // 60.
    Clock::Advance(2 * 60);
    Launch();
    EXPECT_NE(LastShow(), shown) << "61 minutes later: due again";
}

TEST_F(PromoSDKTest, ABadAnswerEndsTheRoutineWithTheDefaults) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        double stall;
    };
    const Case cases[] = {
        {"empty answer", "", 200, 0},
        {"malformed JSON", R"({"needShowPageAndroid":"true",)", 200, 0},
        {"not an object", R"(["needShowPageAndroid"])", 200, 0},
        {"error page", R"({"needShowPageAndroid":"true","bannerStatusAndroid":"false"})", 500, 0},
        {"nested too deep", std::string(200, '[') + std::string(200, ']'), 200, 0},
        {"a 10 s stall", R"({"bannerStatusAndroid":"false"})", 200, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ad manager lives through all cases. Two of the bodies say false, so a body that was
        // used in spite of its failure would show here.
        Ads()->bannerStatus = true;
        Serve(c.body, c.status, c.stall);
        const auto begin = std::chrono::steady_clock::now();
        // With a time-out of 1 s the 10 s stall has to end well before the 3 s bound below.
        PromoSDK* p = Launch(/*timeout=*/1.0);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        EXPECT_TRUE(p->fetchDone);
        EXPECT_LT(took, 3.0) << "the request's time-out ends the routine";
        EXPECT_TRUE(p->bannerStatus);
        EXPECT_TRUE(Ads()->bannerStatus);
        EXPECT_FALSE(p->NeedShowPage());
        EXPECT_TRUE(p->PAGE_URL.empty());
        EXPECT_EQ(LastShow(), DateForm::kDefaultDateValue);
    }
}

// Keys are read in a fixed order: portrait, banner, need-show, address, skip, minutes. The first
// unreadable value ends the reading, and what came before it stays: "1.5" for skip leaves the
// address "u" but keeps the minutes at 0 instead of 9.
TEST_F(PromoSDKTest, AValueThatDoesNotReadStopsAtItsKey) {
    struct Case {
        const char* body;
        bool portrait;
        bool banner;
        bool needShow;
        const char* url;
        int skip;
        int mins;
    };
    const Case cases[] = {
        // Not a boolean: the banner switch before it holds, nothing after it is read.
        {R"({"portrait":false,"bannerStatusAndroid":"FALSE","needShowPageAndroid":"yes","urlAndroid":"u","skipLaunchAndroid":"3"})",
         false, false, false, "", 0, 0},
        // Not an integer.
        {R"({"needShowPageAndroid":true,"urlAndroid":"u","skipLaunchAndroid":"1.5","minsBetweenShowsAndroid":"9"})",
         true, true, true, "u", 0, 0},
        // Empty and missing values leave their fields; a list is no value.
        {R"({"portrait":"","needShowPageAndroid":"","urlAndroid":"u","skipLaunchAndroid":7,"minsBetweenShowsAndroid":[1]})",
         true, true, false, "u", 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The launch raises this to -99, below any skip value used here. Otherwise the second
        // case, with need-show true and an address, would open the page.
        store->SetInt("CountLaunch", -100);  // keeps the page from being due
        Ads()->bannerStatus = true;
        Serve(c.body);
        PromoSDK* p = Launch();
        EXPECT_EQ(p->portraitOrientation, c.portrait);
        EXPECT_EQ(p->bannerStatus, c.banner);
        EXPECT_EQ(Ads()->bannerStatus, c.banner);
        EXPECT_EQ(p->needShowPage, c.needShow);
        EXPECT_EQ(p->PAGE_URL, c.url);
        EXPECT_EQ(p->skipLaunch, c.skip);
        EXPECT_EQ(p->minsBetweenShows, c.mins);
    }
}

// The description gives no skip count or interval, so both stay 0 and the very first launch is
// due.
TEST_F(PromoSDKTest, TheBrowserEventsTurnTheScreenAndASecondCopyRemovesItself) {
    Serve(R"({"portrait":"true","needShowPageAndroid":"true","urlAndroid":"http://127.0.0.1/p"})");
    PromoSDK* p = Launch();
    InAppBrowser* browser = p->bridge.Get();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->finishedLoadingCount(), 1u) << "a due start adds one finished-loading handler";
    EXPECT_EQ(Device::orientation(), ScreenOrientation::LandscapeLeft);
    browser->FinishLoading();
    EXPECT_EQ(Device::orientation(), ScreenOrientation::Portrait);
    browser->PressBack();
    EXPECT_EQ(Device::orientation(), ScreenOrientation::LandscapeLeft);
    browser->FinishLoading();
    browser->FinishLoading();  // the handler may run again: same result
    EXPECT_EQ(Device::orientation(), ScreenOrientation::Portrait);
    browser->Close();
    EXPECT_EQ(Device::orientation(), ScreenOrientation::LandscapeLeft);
    // Turned by hand, so that regaining focus has something to turn back.
    Device::SetOrientation(ScreenOrientation::Portrait);
    p->OnApplicationFocus(true);
    EXPECT_EQ(Device::orientation(), ScreenOrientation::LandscapeLeft);

    // A later scene brings another copy: it goes, the first one stays and counts nothing more.
    GameObject* copy = GameObject::Create("PromoSDK");
    // Unlike Launch, this leaves _instance set, which is what makes the copy a duplicate.
    copy->AddComponent<PromoSDK>();
    Frames(1);
    EXPECT_EQ(PromoSDK::_instance, p);
    EXPECT_EQ(FindObjectsOfType<PromoSDK>().size(), 1u);
    EXPECT_EQ(store->GetInt("CountLaunch"), 1);
}

TEST_F(PromoSDKTest, WithoutAServerNothingIsFetchedAndTheMenuLinkDoesNothing) {
    PromoSDK::SetServerBaseUrl("");
    PromoSDK* p = Launch();
    EXPECT_TRUE(p->JSON_URL.empty());
    EXPECT_EQ(server.RequestCount(), 0);
    // Launches count even when no description can be fetched.
    EXPECT_EQ(store->GetInt("CountLaunch"), 1);
    p->OpenBrowser("Menu");
    EXPECT_EQ(LastShow(), DateForm::kDefaultDateValue) << "no page address: nothing recorded";
    // Filled in by hand, since no fetch ran; the same call now records a show.
    p->PAGE_URL = "http://127.0.0.1/p";
    p->OpenBrowser("Menu");
    EXPECT_NE(LastShow(), DateForm::kDefaultDateValue);
}
