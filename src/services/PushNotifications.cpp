/*
 * Keeps building a notification apart from scheduling it: the content methods fill a
 * NotificationContent, which the scheduling methods hand over with a moment and the JSON methods
 * turn into a console answer. Awake must have started the notifications first, since scheduling
 * does nothing while InitCheck is false.
 */
#include "services/PushNotifications.h"

#include <string>

#include "localization/MultiLanguages.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

void PushNotifications::Awake() {
    // The flag is static and not reset here, so it outlives the component and turns away every
    // later copy.
    if (isInitialized) {
        Destroy(gameObject());
        return;
    }
    isInitialized = true;
    DontDestroyOnLoad(gameObject());
    if (!Notifications::IsInitialized()) Notifications::Initialize();
    // Without a decision nothing is passed on, and the ad module's setting stays as it is.
    switch (Notifications::Consent()) {
        case NotificationConsent::Revoked: Notifications::SetAdsDataConsent(false); break;
        case NotificationConsent::Granted: Notifications::SetAdsDataConsent(true); break;
        case NotificationConsent::NotGiven: break;
    }
}

bool PushNotifications::InitCheck() const { return Notifications::IsInitialized(); }

NotificationContent PushNotifications::SecretRoomContent() const {
    NotificationContent c;
    c.title = MultiLanguages::SECRET_ROOM_NOTIFICATION_TITLE();
    c.body = MultiLanguages::SECRET_ROOM_NOTIFICATION_BODY();
    // Computed when the content is built, not when it is delivered: a badge of 2 gives 3.
    c.badge = Notifications::BadgeNumber() + 1;
    c.data["notificationID"] = kSecretRoom;
    return c;
}

NotificationContent PushNotifications::LevelSaleContent(int levelIndex, int discount) const {
    NotificationContent c;
    c.title = MultiLanguages::LEVEL_SALE_NOTIFICATION_TITLE();
    // A discount of 30 adds " 30%" to the translated text.
    c.body = MultiLanguages::LEVEL_SALE_NOTIFICATION_BODY() + " " + std::to_string(discount) + "%";
    c.badge = Notifications::BadgeNumber() + 1;
    c.data["notificationID"] = kLevelSale;
    c.data["levelIndex"] = levelIndex;
    c.data["discount"] = discount;
    return c;
}

void PushNotifications::SecretRoomNotification(DateTime triggerDate) {
    if (InitCheck()) Notifications::Schedule(SecretRoomContent(), triggerDate);
}

void PushNotifications::LevelSaleNotification(DateTime triggerDate, int levelIndex, int discount) {
    if (InitCheck()) Notifications::Schedule(LevelSaleContent(levelIndex, discount), triggerDate);
}

// True means only that the text was read as a moment; before initialization nothing is scheduled
// all the same.
bool PushNotifications::SecretRoomNotificationAt(const std::string& iso) {
    DateTime when;
    if (!DateTime::TryParseIso(iso, when, DateKind::Local)) return false;
    SecretRoomNotification(when);
    return true;
}

bool PushNotifications::LevelSaleNotificationAt(const std::string& iso, int levelIndex, int discount) {
    DateTime when;
    if (!DateTime::TryParseIso(iso, when, DateKind::Local)) return false;
    LevelSaleNotification(when, levelIndex, discount);
    return true;
}

Json PushNotifications::SecretRoomContentJson() const { return Notifications::ContentToJson(SecretRoomContent()); }

Json PushNotifications::LevelSaleContentJson(int levelIndex, int discount) const {
    return Notifications::ContentToJson(LevelSaleContent(levelIndex, discount));
}

EMBERLINE_REGISTER(PushNotifications, platform::Behaviour) {
    // The console names of the scheduling and content methods lead to the text and JSON forms, not
    // to the C++ methods of the same name.
    t.Method("InitCheck", &PushNotifications::InitCheck)
        .Method("SecretRoomNotification", &PushNotifications::SecretRoomNotificationAt)
        .Method("LevelSaleNotification", &PushNotifications::LevelSaleNotificationAt)
        .Method("SecretRoomContent", &PushNotifications::SecretRoomContentJson)
        .Method("LevelSaleContent", &PushNotifications::LevelSaleContentJson);
}

}  // namespace game
