#pragma once
// Whether the device is on a local network connection (Wi-Fi or wired), the
// only case in which the game downloads its balance tables.
namespace game {

class NetworkState {
public:
    // True only on a local network; false on mobile data and when offline.
    static bool GetNetworkState();
};

}  // namespace game
