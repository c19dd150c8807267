/*
 * Links the car's trigger zone to the parts window and moves two separate tutorials forward when
 * the player enters. The references come from Start, and a missing manager skips its step.
 */
#include "loot/CarDetails.h"

#include "loot/PickupCommon.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "ui/GUIManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

void CarDetails::Start() {
    guiManager = FindObjectOfType<GUIManager>();
    tutorialManager_ = FindObjectOfType<TutorialManager>();
}

void CarDetails::OnTriggerEnter(Collider& other) {
    if (!PickupCommon::IsPlayer(other)) return;
    const bool tutorial = tutorialManager_ && tutorialManager_->IsTutorial();
    // Stage 0 stands for no main tutorial, and the tests below check the flag as well.
    const int stage = tutorial ? tutorialManager_->TutorialStage() : 0;
    // Later stages of the main tutorial keep the player on their task.
    if (tutorial && stage > 8) return;
    if (GUIManager* gui = guiManager.Get()) gui->OpenCarDetailsWindow();
    // At stage 8 the window opens and the tutorial moves to its next stage; from stage 9 on, the
    // return above keeps the window shut.
    if (tutorial && stage == 8) tutorialManager_->NextTutorialStage();
    if (tutorialManager_ && tutorialManager_->IsCarTutorial() && tutorialManager_->CarTutorialStage() == 3)
        tutorialManager_->NextCarTutorialStage();
}

void CarDetails::OnTriggerExit(Collider& other) {
    // Leaving closes the window at any tutorial stage.
    if (!PickupCommon::IsPlayer(other)) return;
    if (GUIManager* gui = guiManager.Get()) gui->CloseCarDetailWindow();
}

EMBERLINE_REGISTER(CarDetails, platform::Behaviour) { t.Field("guiManager", &CarDetails::guiManager); }

}  // namespace game
