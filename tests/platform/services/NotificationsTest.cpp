#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/services/Notifications.h"
#include "support/MemoryStore.h"

using namespace platform;

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Notifications::Reset();
        Notifications::Initialize();
        Clock::FollowRealTime(false);
        Clock::SetLocal(DateTime::FromCivil(2026, 3, 10, 12, 0, 0, DateKind::Local));
    }
    void TearDown() override {
        Notifications::Reset();
        Clock::ResetToHost();
    }
    static NotificationContent Sale(int discount) {
        NotificationContent c;
        c.title = "Take a new level";
        c.body = "Only now a discount on the level";
        c.badge = 1;
        c.data = {{"notificationID", 1}, {"levelIndex", 2}, {"discount", discount}};
        return c;
    }
    MemoryStore store;
};

// A notification waits in the store until the device clock passes its moment,
// survives a restart of the kit, and reaches the opened event with its data
// once; the tray keeps nothing it has handed over.
TEST_F(NotificationsTest, ItIsDeliveredByTheClockKeptAcrossARestartAndOpenedOnce) {
    const int id = Notifications::Schedule(Sale(40), DateTime::FromCivil(2026, 3, 11, 19, 0, 0, DateKind::Local));
    ASSERT_GT(id, 0);
    std::vector<OpenedNotification> opened;
    Notifications::Subscribe([&opened](const OpenedNotification& n) { opened.push_back(n); });
    std::string error;

    Clock::Advance(31 * 3600 - 1);  // one second before 19:00 tomorrow
    Notifications::DeliverDue();
    EXPECT_EQ(Notifications::List()[0]["delivered"], false);
    EXPECT_FALSE(Notifications::OpenDelivered(id, false, error)) << "not in the tray yet";
    EXPECT_EQ(Notifications::BadgeNumber(), 0);

    Notifications::Reset();  // the app was closed; the list lives in the store
    Notifications::Initialize();
    Notifications::Subscribe([&opened](const OpenedNotification& n) { opened.push_back(n); });
    Clock::Advance(1);
    Notifications::DeliverDue();
    ASSERT_EQ(Notifications::List().size(), 1u);
    EXPECT_EQ(Notifications::List()[0]["delivered"], true);
    EXPECT_EQ(Notifications::List()[0]["when"], "2026-03-11T19:00:00");
    EXPECT_EQ(Notifications::BadgeNumber(), 1);

    ASSERT_TRUE(Notifications::OpenDelivered(id, false, error)) << error;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].content.data.at("discount"), 40);
    EXPECT_TRUE(opened[0].userOpened);
    EXPECT_FALSE(opened[0].foreground);
    EXPECT_TRUE(Notifications::List().empty());
    EXPECT_FALSE(Notifications::OpenDelivered(id, false, error));
}

// A damaged list in the store costs the pending notifications, nothing else.
TEST_F(NotificationsTest, ABrokenListInTheStoreIsDroppedAndSchedulingGoesOn) {
    Notifications::Reset();
    store->SetString("notifications.local", "{not json");
    EXPECT_TRUE(Notifications::List().empty());
    EXPECT_GT(Notifications::Schedule(Sale(30), Clock::Now()), 0);
    Notifications::DeliverDue();
    EXPECT_EQ(Notifications::List().size(), 1u);
    EXPECT_EQ(Notifications::List()[0]["delivered"], true);
}
