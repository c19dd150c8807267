#pragma once
// The portal at the base: walking into it opens the level map. While the
// main tutorial has not reached the map yet, the portal stays shut.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class TutorialManager;

class GUIManager;

class LevelShop : public platform::Behaviour {
public:
    platform::Ref<GUIManager> guiManager;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::Ref<TutorialManager> tutorialManager_;
};

}  // namespace game
