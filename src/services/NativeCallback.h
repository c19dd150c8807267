#pragma once
// The callback proxy handed to the ad bridge. The Java side may answer on a
// thread of its own and more than once per ad; every answer is queued and
// the listener runs on the frame loop at the start of the next frame, so a
// reward never races the game. Numbers outside the ad states are ignored.
#include <functional>

#include "services/OrloTypes.h"

namespace game::Orlo {

class NativeCallback {
public:
    std::function<void(AdState)> callbackAction;

    void setListener(std::function<void(AdState)> listener) { callbackAction = std::move(listener); }
    // Any thread: queue the listener with the matching state (0 … 4 only).
    void onResult(int adState) const;
};

}  // namespace game::Orlo
