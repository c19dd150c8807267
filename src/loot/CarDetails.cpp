#include "loot/CarDetails.h"

#include "loot/PickupCommon.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace game {

void CarDetails::Start() {
    guiManager = FindObjectOfType<GUIManager>();
    tutorialManager_ = LateBound::FindByType("TutorialManager");
}

void CarDetails::OnTriggerEnter(Collider& other) {
    if (!PickupCommon::IsPlayer(other)) return;
    const bool tutorial = tutorialManager_.ReadBool("IsTutorial");
    const int stage = tutorialManager_.ReadInt("TutorialStage");
    // Later stages of the main tutorial keep the player on their task.
    if (tutorial && stage > 8) return;
    if (GUIManager* gui = guiManager.Get()) gui->OpenCarDetailsWindow();
    if (tutorial && stage == 8) tutorialManager_.Call("NextTutorialStage");
    if (tutorialManager_.ReadBool("IsCarTutorial") && tutorialManager_.ReadInt("CarTutorialStage") == 3)
        tutorialManager_.Call("NextCarTutorialStage");
}

void CarDetails::OnTriggerExit(Collider& other) {
    if (!PickupCommon::IsPlayer(other)) return;
    if (GUIManager* gui = guiManager.Get()) gui->CloseCarDetailWindow();
}

EMBERLINE_REGISTER(CarDetails, platform::Behaviour) { t.Field("guiManager", &CarDetails::guiManager); }

}  // namespace game
