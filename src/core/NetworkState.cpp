#include "core/NetworkState.h"

#include "platform/net/NetworkReachability.h"

namespace game {

bool NetworkState::GetNetworkState() {
    return platform::NetworkReachability::Current() == platform::Reachability::LocalAreaNetwork;
}

}  // namespace game
