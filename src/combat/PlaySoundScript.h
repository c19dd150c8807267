#pragma once
// Plays its clip once at the main camera whenever an animation state is
// entered: the state's onEnter calls PlaySound on the animated object.
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

class PlaySoundScript : public platform::Behaviour {
public:
    std::string soundClip;

    // Called by the animation graph when its state is entered.
    void PlaySound();
};

}  // namespace game
