/*
 * Asks the platform for the current reachability on each call, keeps no copy, and registers the
 * query as a static method.
 */
#include "core/NetworkState.h"

#include "platform/core/TypeRegistry.h"
#include "platform/net/NetworkReachability.h"

namespace game {

bool NetworkState::GetNetworkState() {
    return platform::NetworkReachability::Current() == platform::Reachability::LocalAreaNetwork;
}

EMBERLINE_REGISTER_STATICS(NetworkState, "NetworkState", NetworkState) {
    t.Static("GetNetworkState", &NetworkState::GetNetworkState);
}

}  // namespace game
