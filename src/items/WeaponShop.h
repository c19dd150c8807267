#pragma once
// The gun shop's trigger zone: while the player stands in it the on-screen
// shop button is shown, and the button opens the shop window (the offers and
// the inventory side by side). The window's close buttons call CloseShop.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Button;
class GameObject;
}  // namespace platform

namespace game {

class TutorialManager;

class GUIManager;
class Translate;

class WeaponShop : public platform::Behaviour {
public:
    platform::Ref<platform::Button> shopButton;      // "ShopButton" among the touch controls
    platform::Ref<platform::GameObject> shopObject;  // the shop window, an animated panel
    bool isShoping = false;                          // the window is open
    platform::Ref<platform::Animator> shopAnimator;  // the window's state machine
    platform::Ref<GUIManager> guiManager;
    platform::Ref<Translate> translate;  // may be absent

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    void OpenShop();
    void CloseShop();

private:
    platform::Ref<TutorialManager> tutorialManager_;
};

}  // namespace game
