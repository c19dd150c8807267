#pragma once
// The one notification component of the run: it starts the services kit's
// notifications, passes the privacy consent on to the ad module, and builds
// and schedules the two kinds of local notification (a secret room is full
// again; a level is on sale). Copies brought by a later scene remove themselves.
#include <string>
#include "platform/core/Behaviour.h"

#include "platform/core/DateTime.h"
#include "platform/core/Json.h"
#include "platform/services/Notifications.h"

namespace game {

class PushNotifications : public platform::Behaviour {
public:
    static inline bool isInitialized = false;

    void Awake() override;

    void SecretRoomNotification(platform::DateTime triggerDate);
    void LevelSaleNotification(platform::DateTime triggerDate, int levelIndex, int discount);
    platform::NotificationContent SecretRoomContent() const;
    platform::NotificationContent LevelSaleContent(int levelIndex, int discount) const;
    bool InitCheck() const;

    // Console forms: moments as "YYYY-MM-DDTHH:MM:SS" local time, contents as JSON.
    bool SecretRoomNotificationAt(const std::string& iso);
    bool LevelSaleNotificationAt(const std::string& iso, int levelIndex, int discount);
    platform::Json SecretRoomContentJson() const;
    platform::Json LevelSaleContentJson(int levelIndex, int discount) const;

    static constexpr int kSecretRoom = 0;  // "notificationID" of each kind
    static constexpr int kLevelSale = 1;
};

}  // namespace game
