#pragma once
// The services kit's local notifications. The desktop backend keeps every
// scheduled notification in the store with its moment (local wall time), so
// it survives a restart, and delivers it to the tray once the device clock
// has passed that moment (headless: `clock advance` delivers it). Opening
// one from the tray (the console's `notification open`) raises the opened
// event with the notification's content, as the operating system hands it
// to the app. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Json.h"

namespace platform {

struct NotificationContent {
    std::string title;
    std::string body;
    int badge = 0;                    // the app icon's number once it is shown
    std::map<std::string, int> data;  // user data: boxed 32-bit integers by key
};

struct OpenedNotification {
    int id = 0;
    NotificationContent content;
    bool userOpened = true;   // the user opened it (not just delivered)
    bool foreground = false;  // the app was in the foreground when it came
};

// The privacy consent the notification module holds.
enum class NotificationConsent { NotGiven = 0, Granted = 1, Revoked = 2 };

class Notifications {
public:
    using OpenedHandler = std::function<void(const OpenedNotification&)>;

    static bool IsInitialized() { return initialized_; }
    static void Initialize() { initialized_ = true; }
    static NotificationConsent Consent() { return consent_; }
    static void SetConsent(NotificationConsent c) { consent_ = c; }
    // The ad module's data-privacy consent, as the notification module passes it on.
    static bool AdsDataConsent() { return adsDataConsent_; }
    static void SetAdsDataConsent(bool granted) { adsDataConsent_ = granted; }

    // Schedules `content` for the local moment `when`; its id (0 when the kit is not initialised).
    static int Schedule(const NotificationContent& content, DateTime when);
    static int BadgeNumber();
    static void SetBadgeNumber(int badge);

    // Subscribers of the opened event; Subscribe answers a handle for Unsubscribe.
    static int Subscribe(OpenedHandler handler);
    static void Unsubscribe(int handle);

    // Frame start: every scheduled notification whose moment has passed goes to the tray.
    static void DeliverDue();
    // Opens a notification of the tray by id (false with `error` when there is none),
    // or, with `content`, one the operating system hands over directly.
    static bool OpenDelivered(int id, bool foreground, std::string& error);
    static void Open(const OpenedNotification& opened);
    // Every scheduled and delivered notification (console `notification list`).
    static Json List();
    // A content as JSON ({"title","body","badge","data"}) and back; false with `error` for a bad one.
    static Json ContentToJson(const NotificationContent& content);
    static bool ContentFromJson(const Json& json, NotificationContent& content, std::string& error);
    static void Reset();  // engine reset and tests: forget the loaded list and the subscribers

private:
    struct Entry {
        int id = 0;
        DateTime when;
        NotificationContent content;
        bool delivered = false;
    };
    static void Load();
    static void Save();
    static inline bool initialized_ = false;
    static inline bool loaded_ = false;
    static inline NotificationConsent consent_ = NotificationConsent::NotGiven;
    static inline bool adsDataConsent_ = false;
    static inline int nextId_ = 1;
    static inline int badge_ = 0;
    static inline std::vector<Entry> entries_;
    static inline std::vector<std::pair<int, OpenedHandler>> handlers_;
    static inline int nextHandle_ = 1;
};

// The console's `notification list` and `notification open JSON`.
void RegisterNotificationCommands();

}  // namespace platform
