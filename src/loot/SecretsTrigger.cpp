/*
 * Shows or hides the shared secret button as the player stays in or leaves the trigger, and
 * connects it to this trigger's door. Each stay step works out visibility afresh, so a starting
 * tutorial or a pulled lever takes effect while he is still inside. The click goes to SecretsOpen,
 * which turns needShow off in return.
 */
#include "loot/SecretsTrigger.h"

#include "loot/PickupCommon.h"
#include "loot/SecretsOpen.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetGroup.h"
#include "services/AdvertismentManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kSecretButton, "GameScene", Object, "SecretButton", "SecretsTrigger");

void SecretsTrigger::Start() {
    if (GameObject* b = GameObject::Find("SecretButton")) {
        secretButton = b->GetComponent<Button>();
        secretButtonCanvas = b->GetComponent<WidgetGroup>();
    }
    adManager = FindObjectOfType<AdvertismentManager>();
    tutorialManager_ = FindObjectOfType<TutorialManager>();
}

void SecretsTrigger::OnTriggerStay(Collider& other) {
    if (!PickupCommon::IsPlayer(other)) return;
    const bool tutorialRuns = tutorialManager_ && (tutorialManager_->IsTutorial() || tutorialManager_->IsCarTutorial());
    ButtonVisible(needShow && !tutorialRuns);
}

void SecretsTrigger::OnTriggerExit(Collider& other) {
    if (PickupCommon::IsPlayer(other)) ButtonVisible(false);
}

// Alpha alone would leave an unseen button that still takes input, so the two input flags change
// with it.
void SecretsTrigger::ButtonVisible(bool isVisible) {
    if (WidgetGroup* g = secretButtonCanvas.Get()) {
        g->SetAlpha(isVisible ? 1.0f : 0.0f);
        g->interactable = isVisible;
        g->blocksRaycasts = isVisible;
    }
    // needSentEvent starts out true, so the first showing counts as a change from hidden and sets
    // the listener.
    const bool wasHidden = needSentEvent;
    needSentEvent = !isVisible;
    // The listener is set when the button comes up; while it stays up (every
    // physics step in the trigger) it is already this door's.
    if (!isVisible || !wasHidden) return;
    if (Button* b = secretButton.Get()) {
        // The button is looked up by name and can serve several triggers; clearing it first keeps
        // one press from opening the door of a trigger visited earlier.
        b->onClick.RemoveAllListeners();
        // The listener holds its own copy of the reference instead of `this`, so it does not need
        // this trigger to exist when the button is pressed.
        Ref<SecretsOpen> door = secretOpen;
        b->onClick.AddListener([door] {
            if (SecretsOpen* d = door.Get()) d->OpenSecretDoor();
        });
    }
}

EMBERLINE_REGISTER(SecretsTrigger, platform::Behaviour) {
    t.Field("secretButton", &SecretsTrigger::secretButton)
        .Field("secretButtonCanvas", &SecretsTrigger::secretButtonCanvas)
        .Field("secretOpen", &SecretsTrigger::secretOpen)
        .Field("needShow", &SecretsTrigger::needShow)
        .Field("needSentEvent", &SecretsTrigger::needSentEvent)
        .Field("adManager", &SecretsTrigger::adManager)
        .Method("ButtonVisible", &SecretsTrigger::ButtonVisible);
}

}  // namespace game
