#pragma once
// Money lying in a level: the player walks into it and is paid the loot's
// amount plus 100 per serial number of the level, give or take a little.
#include <string>

#include "loot/PickupCommon.h"
#include "platform/core/Behaviour.h"

namespace game {

class MoneyLoot : public platform::Behaviour {
public:
    std::string icon;  // the sprite of the message line
    int moneyCount = 400;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    PickupCommon common_;
    bool taken_ = false;
};

}  // namespace game
