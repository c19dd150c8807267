/*
 * Checks how the network setting's text becomes a Reachability value and how an override replaces
 * the detected one. Parsing ignores case but accepts no extra spaces or unknown words.
 */
#include "platform/net/NetworkReachability.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(NetworkReachabilityTest, ParsesTheNetworkSetting) {
    struct Case {
        const char* text;
        bool valid;
        Reachability value;
    };
    const Case cases[] = {
        {"lan", true, Reachability::LocalAreaNetwork}, {"LAN", true, Reachability::LocalAreaNetwork},
        {"mobile", true, Reachability::Mobile},        {"none", true, Reachability::None},
        {"wifi", false, Reachability::Mobile},         {"", false, Reachability::Mobile},
        {"lan ", false, Reachability::Mobile},
    };
    for (const Case& c : cases) {
        // Starts as Mobile, the value the rejected rows expect, so a failed parse that writes
        // another value shows up.
        Reachability out = Reachability::Mobile;
        EXPECT_EQ(NetworkReachability::Parse(c.text, out), c.valid) << c.text;
        EXPECT_EQ(out, c.value) << c.text;  // untouched on failure
        if (c.valid) {
            // Round trip: the name of a value has to parse back to that value.
            Reachability back = Reachability::Mobile;
            EXPECT_TRUE(NetworkReachability::Parse(NetworkReachability::Name(c.value), back));
            EXPECT_EQ(back, c.value);
        }
    }
}

TEST(NetworkReachabilityTest, OverrideWinsUntilCleared) {
    for (Reachability value : {Reachability::Mobile, Reachability::None, Reachability::LocalAreaNetwork}) {
        NetworkReachability::Override(value);
        EXPECT_EQ(NetworkReachability::Current(), value);
        EXPECT_EQ(NetworkReachability::CurrentOverride(), value);
    }
    // The override is static and outlasts the test, so it has to be cleared. An empty optional
    // does that.
    NetworkReachability::Override(std::nullopt);
    EXPECT_FALSE(NetworkReachability::CurrentOverride().has_value());
    // A desktop host never looks like mobile data by itself.
    EXPECT_NE(NetworkReachability::Current(), Reachability::Mobile);
}

}  // namespace
}  // namespace platform
