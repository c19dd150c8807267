#pragma once
// Lands the frame's store writes in one transaction at the end of the frame,
// after deferred destroys and scene swaps, so a crash loses at most one frame.
#include "platform/core/EngineSystem.h"

namespace platform {

class StoreCommitSystem : public EngineSystem {
public:
    const char* Name() const override { return "StoreCommit"; }
    void OnEndOfFrame() override;  // commits KeyValueStore::Current(), when there is one
};

}  // namespace platform
