#pragma once
// The bot of `--autoplay`: it plays the way a player would, through the same
// controls. In the menu it presses the start button; at the base it heads to
// level 1; on a combat level it turns to the nearest living zombie and holds
// fire while one is in its sights; after a death it revives for all money.
#include <vector>

#include "core/GameplayManager.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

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
    platform::Ref<game::GameplayManager> controller_;  // found once per scene, not every frame
    std::vector<platform::GameObject*> zombies_;      // reused each frame
};

void InstallAutoPlay();

}  // namespace app
