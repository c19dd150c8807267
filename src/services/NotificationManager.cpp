/*
 * Links scheduled notifications with flags in the game store. Sending passes the date to
 * PushNotifications and marks the kind as sent; an opened notification comes back through the
 * subscription held while the component is enabled, and its data decides which flags change. The
 * text and JSON forms at the end parse their input and then run the same methods.
 */
#include "services/NotificationManager.h"

#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "platform/core/Find.h"
#include "platform/core/TypeRegistry.h"
#include "services/AdvertismentManager.h"
#include "services/PushNotifications.h"

using namespace platform;

namespace game {

void NotificationManager::Awake() {
    pushNotifications = FindObjectOfType<PushNotifications>();
    adManager = FindObjectOfType<AdvertismentManager>();
}

void NotificationManager::OnEnable() {
    // Zero means not subscribed; the guard keeps a repeated enable from adding a second listener,
    // which would handle each notification twice.
    if (subscription_) return;
    Ref<NotificationManager> self(this);
    // The listener holds a Ref, so a call that arrives after the component is destroyed does
    // nothing.
    subscription_ = Notifications::Subscribe([self](const OpenedNotification& n) {
        if (NotificationManager* m = self.Get()) m->OnLocalNotificationOpened(n);
    });
}

void NotificationManager::OnDisable() {
    Notifications::Unsubscribe(subscription_);
    // Back to zero, or the guard in OnEnable would refuse to subscribe again.
    subscription_ = 0;
}

// The scene's own copy of the run-long component removes itself: the kept one is looked up again.
PushNotifications* NotificationManager::Push() {
    // A Ref whose object was destroyed tests as empty, which triggers a new search. The result can
    // still be null, so callers check it.
    if (!pushNotifications) pushNotifications = FindObjectOfType<PushNotifications>();
    return pushNotifications.Get();
}

void NotificationManager::SendSecretRoomNotification(DateTime triggerDate) {
    if (PushNotifications* push = Push()) push->SecretRoomNotification(triggerDate);
    GameStore::SetBool(keys::SecretRoomNotificationIsSended, true);
}

void NotificationManager::SendLevelSaleNotification(DateTime triggerDate, int levelIndex, int discount) {
    if (PushNotifications* push = Push()) push->LevelSaleNotification(triggerDate, levelIndex, discount);
    GameStore::SetBool(keys::LevelSaleNotificationIsSended, true);
    // Unlike the flag above, this one is not cleared when the notification is opened, so it
    // records that a sale notification was ever sent.
    GameStore::SetBool(keys::FirstLevelSaleNotificationIsSended, true);
}

void NotificationManager::SetLevelSaleNotification(int /*levelIndex*/, int discount) {
    // The sale picks its level itself when it starts: the first one still closed.
    GameStore::SetBool(keys::LevelSaleNotificationIsSended, false);
    // Clearing the sent flag and raising these two leaves the offer pending in the store, together
    // with its discount.
    GameStore::SetBool(keys::NeedShowLevelSale, true);
    GameStore::SetBool(keys::NeedShowNotificationOffer, true);
    GameStore::SetInt(keys::DiscountLevelSale, discount);
}

void NotificationManager::OnLocalNotificationOpened(const OpenedNotification& delivered) {
    // Comes before the filters below, so a tap on any notification clears the badge, even one
    // without a notificationID or one delivered in the foreground.
    if (delivered.userOpened) Notifications::SetBadgeNumber(0);
    const auto& data = delivered.content.data;
    const auto kind = data.find("notificationID");
    // A notification delivered while the game is in the foreground changes no stored flag.
    if (delivered.foreground) return;
    if (kind == data.end()) return;  // not one of the game's own
    // A missing key reads as 0, so a level sale without a discount entry stores a discount of 0.
    const auto value = [&data](const char* key) {
        const auto it = data.find(key);
        return it == data.end() ? 0 : it->second;
    };
    switch (kind->second) {
        // Clearing the flag is all an opened secret-room notification does here; unknown kinds
        // change nothing.
        case PushNotifications::kSecretRoom: GameStore::SetBool(keys::SecretRoomNotificationIsSended, false); break;
        case PushNotifications::kLevelSale: SetLevelSaleNotification(value("levelIndex"), value("discount")); break;
        default: break;
    }
}

bool NotificationManager::SendSecretRoomNotificationAt(const std::string& iso) {
    DateTime when;
    // Text that does not parse returns false before anything is scheduled or any flag is set.
    if (!DateTime::TryParseIso(iso, when, DateKind::Local)) return false;
    SendSecretRoomNotification(when);
    return true;
}

bool NotificationManager::SendLevelSaleNotificationAt(const std::string& iso, int levelIndex, int discount) {
    DateTime when;
    if (!DateTime::TryParseIso(iso, when, DateKind::Local)) return false;
    SendLevelSaleNotification(when, levelIndex, discount);
    return true;
}

bool NotificationManager::OnLocalNotificationOpenedJson(const Json& delivered) {
    OpenedNotification n;
    std::string error;
    if (!Notifications::ContentFromJson(delivered, n.content, error)) return false;
    // Missing switches default to a tap from outside the game, so a message with just its data
    // takes the full path through the handler.
    n.userOpened = delivered.value("opened", true);
    n.foreground = delivered.value("foreground", false);
    OnLocalNotificationOpened(n);
    // True means the content was readable, not that its kind was known.
    return true;
}

// Three of the registered names point to the text or JSON forms, so a call by name to
// SendSecretRoomNotification takes a date string, not a DateTime.
EMBERLINE_REGISTER(NotificationManager, platform::Behaviour) {
    t.Field("pushNotifications", &NotificationManager::pushNotifications)
        .Field("adManager", &NotificationManager::adManager)
        .Method("SendSecretRoomNotification", &NotificationManager::SendSecretRoomNotificationAt)
        .Method("SendLevelSaleNotification", &NotificationManager::SendLevelSaleNotificationAt)
        .Method("SetLevelSaleNotification", &NotificationManager::SetLevelSaleNotification)
        .Method("OnLocalNotificationOpened", &NotificationManager::OnLocalNotificationOpenedJson);
}

}  // namespace game
