#pragma once
// The plank shop corner of the base: walking in offers the HUD's shop button
// (not while a tutorial runs), which opens the plank shop window.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Button;
class Collider;
}  // namespace platform

namespace game {

class TutorialManager;

class GUIManager;
class Translate;

class PlankShop : public platform::Behaviour {
public:
    platform::Ref<platform::Button> shopButton;      // the HUD button that opens a shop
    platform::Ref<platform::GameObject> shopObject;  // the window
    bool isShoping = false;
    platform::Ref<platform::Animator> shopAnimator;  // the window's machine
    platform::Ref<GUIManager> guiManager;
    platform::Ref<Translate> translate;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    void OpenShop();
    void CloseShop();

private:
    platform::Ref<TutorialManager> tutorialManager_;  // the tutorial director, when the scene has one
};

}  // namespace game
