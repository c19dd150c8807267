/*
 * Opens the level map when the player enters the trigger, with a running tutorial able to hold it
 * back or be moved on by it.
 */
#include "core/LevelShop.h"

#include "core/TutorialHooks.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "ui/GUIManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

void LevelShop::Start() {
    guiManager = FindObjectOfType<GUIManager>();
    tutorialManager_ = tutorial::Find();
}

void LevelShop::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    if (tutorial::Running(tutorialManager_)) {
        const int stage = tutorialManager_->TutorialStage();
        // Stages up to 15 keep the map shut, 16 advances the tutorial and opens it, and 17 onwards
        // just opens it.
        if (stage <= 15) return;
        if (stage == 16) tutorialManager_->NextTutorialStage();
    }
    if (GUIManager* gui = guiManager.Get()) gui->OpenLevelMapWindow();
}

EMBERLINE_REGISTER(LevelShop, platform::Behaviour) { t.Field("guiManager", &LevelShop::guiManager); }

}  // namespace game
