#pragma once
// A piece of a car part dropped by a zombie: the player walks into it, the
// piece counts toward the part of the current level and the feed shows "+1".
#include <string>

#include "loot/PickupCommon.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class TutorialManager;

class AdvertismentManager;
class CarManager;

class CarDetailLoot : public platform::Behaviour {
public:
    std::string icon;      // the sprite of the message line
    int countDetails = 1;  // scene setting; a pickup always counts one piece
    platform::Ref<AdvertismentManager> adManager;
    platform::Ref<CarManager> carManager;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    PickupCommon common_;
    platform::Ref<TutorialManager> tutorialManager_;
    bool taken_ = false;
};

}  // namespace game
