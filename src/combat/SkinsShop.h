#pragma once
// The skins shop: a trigger zone in the base. Standing in it offers the HUD's
// shop button, which opens the skins window; the window's close button
// closes it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}

namespace game {

class TutorialManager;

class GUIManager;
class Translate;

class SkinsShop : public platform::Behaviour {
public:
    platform::Ref<platform::Button> shopButton;      // the HUD's shop button
    platform::Ref<platform::GameObject> shopObject;  // the skins window
    bool isShoping = false;
    platform::Ref<platform::GameObject> shopAnimator;  // the window as an animated panel
    platform::Ref<GUIManager> guiManager;
    platform::Ref<Translate> translate;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    void OpenShop();
    void CloseShop();

private:
    platform::Ref<TutorialManager> tutorialManager_;
};

}  // namespace game
