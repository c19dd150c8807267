#pragma once
// The menu music: it survives scene loads and plays on into the game until
// a scene control stops it.
#include "platform/core/Behaviour.h"

namespace game {

class MusicScript : public platform::Behaviour {
public:
    void Awake() override;
    void StopMusic();   // destroys the music object
};

}  // namespace game
