/*
 * Handles one pickup from touch to removal: the first player contact plays the sound, credits a
 * piece through CarManager, posts the message and then takes the object away. Start must have
 * resolved the references first; a missing sound, manager or message feed skips just its own step.
 */
#include "loot/CarDetailLoot.h"

#include "loot/CarManager.h"
#include "loot/LootMessages.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "services/AdvertismentManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

void CarDetailLoot::Start() {
    common_.Find(*gameObject());
    adManager = FindObjectOfType<AdvertismentManager>();
    carManager = FindObjectOfType<CarManager>();
    tutorialManager_ = FindObjectOfType<TutorialManager>();
}

void CarDetailLoot::OnTriggerEnter(Collider& other) {
    // Set on first contact, so a second trigger event before the object is gone cannot count the
    // piece twice.
    if (taken_ || !PickupCommon::IsPlayer(other)) return;
    taken_ = true;
    if (AudioSource* s = common_.pickUpSound.Get()) s->Play();
    if (CarManager* car = carManager.Get()) car->AddDetail();
    if (LootMessages* m = common_.lootMessages.Get()) m->ShowLootMessage("+1", icon);
    // Advances after AddDetail, which picks the part to credit from the tutorial state.
    if (tutorialManager_ && tutorialManager_->IsTutorial() && tutorialManager_->TutorialStage() == 5)
        tutorialManager_->NextTutorialStage();
    Transform* parent = transform()->parent();
    PickupCommon::TakeAway(parent ? parent->gameObject() : gameObject());
}

EMBERLINE_REGISTER(CarDetailLoot, platform::Behaviour) {
    t.Field("icon", &CarDetailLoot::icon)
        .Field("countDetails", &CarDetailLoot::countDetails)
        .Field("adManager", &CarDetailLoot::adManager)
        .Field("carManager", &CarDetailLoot::carManager);
}

}  // namespace game
