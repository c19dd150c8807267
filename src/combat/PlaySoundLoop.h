#pragma once
// Plays its clip once at the main camera when a scene event asks for it.
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

class PlaySoundLoop : public platform::Behaviour {
public:
    std::string soundClip;

    // Bound by scene events.
    void PlayLoopSound();
};

}  // namespace game
