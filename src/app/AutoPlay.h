#pragma once
// The bot of `--autoplay`: it plays the way a player would, through the same
// controls. In the menu it presses the start button; at the base it heads to
// level 1; on a combat level it turns to the nearest living zombie and holds
// fire while one is in its sights; after a death it revives for all money.
#include "platform/core/EngineSystem.h"

namespace app {

class AutoPlay : public platform::EngineSystem {
public:
    const char* Name() const override { return "AutoPlay"; }
    void OnFrameBegin() override;

private:
    int framesInScene_ = 0;
    const void* scene_ = nullptr;
    bool leftBase_ = false;
    int deadFrames_ = 0;
};

void InstallAutoPlay();

}  // namespace app
