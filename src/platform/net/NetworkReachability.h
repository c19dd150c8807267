#pragma once
// How the internet can be reached right now. On the desktop it comes from the
// host's network interfaces; `--network lan|mobile|none` overrides it, which is
// also how tests pretend to be on mobile data.
#include <optional>
#include <string_view>

namespace platform {

enum class Reachability { None, LocalAreaNetwork, Mobile };

class NetworkReachability {
public:
    // The override when one is set; else LocalAreaNetwork when an interface is
    // up, not loopback and has an IPv4 or IPv6 address; else None.
    static Reachability Current();
    // Pins Current() to a value; std::nullopt goes back to asking the host.
    static void Override(std::optional<Reachability> value);
    static std::optional<Reachability> CurrentOverride();
    // "lan", "mobile" or "none" (any letter case); false leaves `out` untouched.
    static bool Parse(std::string_view text, Reachability& out);
    static std::string_view Name(Reachability value);  // "lan", "mobile", "none"
};

}  // namespace platform
