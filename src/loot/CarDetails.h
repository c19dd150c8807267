#pragma once
// The trigger zone at the car in the base: walking in opens the car-parts
// window, walking out closes it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class TutorialManager;

class GUIManager;

class CarDetails : public platform::Behaviour {
public:
    platform::Ref<GUIManager> guiManager;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    platform::Ref<TutorialManager> tutorialManager_;
};

}  // namespace game
