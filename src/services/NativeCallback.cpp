/*
 * Checks a raw ad state number on the calling thread and posts the listener call to the main
 * thread.
 */
#include "services/NativeCallback.h"

#include "platform/services/MainThreadQueue.h"

namespace game::Orlo {

void NativeCallback::onResult(int adState) const {
    if (!callbackAction) return;
    if (adState < static_cast<int>(AdState::ERROR) || adState > static_cast<int>(AdState::CLICK)) return;
    // The task copies the listener, so a later setListener does not affect answers already queued.
    platform::MainThreadQueue::Post([action = callbackAction, adState] { action(static_cast<AdState>(adState)); });
}

}  // namespace game::Orlo
