/*
 * Reports reachability from a process-wide override when one is pinned, otherwise from a fresh
 * scan of the host's interfaces on each call. Parse and Name convert between the enum and its
 * short texts.
 */
#include "platform/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <cctype>
#include <string>

namespace platform {
namespace {

// -1 = no override, else the Reachability value. Read from any thread.
std::atomic<int> gOverride{-1};

Reachability FromInterfaces() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&list) != 0) return Reachability::None;
    Reachability found = Reachability::None;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // ifa_addr may be null for an interface without an address, so it is tested before the
        // family is read.
        if (!it->ifa_addr || !(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = it->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            // The scan cannot tell mobile data apart; Mobile comes only from an override.
            found = Reachability::LocalAreaNetwork;
            // Leaves the loop instead of returning, so that the list is still freed.
            break;
        }
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

Reachability NetworkReachability::Current() {
    // Loaded once, so the test and the cast see the same value even if another thread changes the
    // override.
    const int pinned = gOverride.load();
    if (pinned >= 0) return static_cast<Reachability>(pinned);
    return FromInterfaces();
}

void NetworkReachability::Override(std::optional<Reachability> value) {
    // The enum values start at 0, so -1 cannot collide with one.
    gOverride.store(value ? static_cast<int>(*value) : -1);
}

std::optional<Reachability> NetworkReachability::CurrentOverride() {
    const int pinned = gOverride.load();
    if (pinned < 0) return std::nullopt;
    return static_cast<Reachability>(pinned);
}

bool NetworkReachability::Parse(std::string_view text, Reachability& out) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "lan")
        out = Reachability::LocalAreaNetwork;
    else if (lower == "mobile")
        out = Reachability::Mobile;
    else if (lower == "none")
        out = Reachability::None;
    else
        return false;
    return true;
}

std::string_view NetworkReachability::Name(Reachability value) {
    switch (value) {
        case Reachability::LocalAreaNetwork: return "lan";
        case Reachability::Mobile: return "mobile";
        case Reachability::None: return "none";
    }
    // Reached only by a value outside the enum.
    return "none";
}

}  // namespace platform
