#pragma once
// A part of a weapon skin lying in a secret room. The first parts all go to
// the first skin of the first weapon until it is complete; later ones to a
// random skin that still lacks parts. When every skin is complete the part
// pays as money instead.
#include <string>

#include "loot/PickupCommon.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class TutorialManager;

class SkinManager;

class WeaponLoot : public platform::Behaviour {
public:
    std::string icon;       // the sprite of the message line
    std::string moneyIcon;  // the line's sprite when the part pays as money
    int moneyCount = 400;   // what money loot pays by default, before the level's share
    platform::Ref<SkinManager> skinManager;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void PayAsMoney();
    PickupCommon common_;
    platform::Ref<TutorialManager> tutorialManager_;
    bool taken_ = false;
};

}  // namespace game
