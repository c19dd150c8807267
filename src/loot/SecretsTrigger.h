#pragma once
// The trigger volume by a secret room's hidden lever: while the player stands
// in it, the HUD's "SecretButton" is offered; pressing it opens the door.
// The button is withheld while the main or the car tutorial runs, and once
// the lever was pulled in this visit.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class WidgetGroup;
}  // namespace platform

namespace game {

class TutorialManager;

class AdvertismentManager;
class SecretsOpen;

class SecretsTrigger : public platform::Behaviour {
public:
    platform::Ref<platform::Button> secretButton;             // of the object "SecretButton"
    platform::Ref<platform::WidgetGroup> secretButtonCanvas;  // its widget group
    platform::Ref<SecretsOpen> secretOpen;                    // the door this trigger opens
    bool needShow = true;                                     // false once the lever was pulled
    bool needSentEvent = true;                                // true while the button is hidden
    platform::Ref<AdvertismentManager> adManager;

    void Start() override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    void ButtonVisible(bool isVisible);

private:
    platform::Ref<TutorialManager> tutorialManager_;
};

}  // namespace game
