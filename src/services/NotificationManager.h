#pragma once
// The game's side of local notifications: schedules them through
// PushNotifications, keeps the sent flags in the store, and records an
// opened notification so that the right offer follows (the level sale) or
// the next secret-room notification may be scheduled.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Json.h"
#include "platform/core/Ref.h"
#include "platform/services/Notifications.h"

namespace game {

class AdvertismentManager;
class PushNotifications;

class NotificationManager : public platform::Behaviour {
public:
    platform::Ref<PushNotifications> pushNotifications;
    platform::Ref<AdvertismentManager> adManager;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SendSecretRoomNotification(platform::DateTime triggerDate);
    void SendLevelSaleNotification(platform::DateTime triggerDate, int levelIndex, int discount);
    void SetLevelSaleNotification(int levelIndex, int discount);
    void OnLocalNotificationOpened(const platform::OpenedNotification& delivered);

    // Console forms: the moment as "YYYY-MM-DDTHH:MM:SS" local time.
    bool SendSecretRoomNotificationAt(const std::string& iso);
    bool SendLevelSaleNotificationAt(const std::string& iso, int levelIndex, int discount);
    // {"data":{…},"opened":true,"foreground":false}: as the kit would deliver it.
    bool OnLocalNotificationOpenedJson(const platform::Json& delivered);

private:
    PushNotifications* Push();
    int subscription_ = 0;
};

}  // namespace game
