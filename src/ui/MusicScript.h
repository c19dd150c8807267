#pragma once
// The music of the run: one music object lives for the whole run. The first
// scene's music object stays across scene loads; a music object that a later
// scene brings hands its clip to it and goes, so every scene plays its own
// music (the menu's, the game's) and never two at once. A scene control may
// stop it for good (StopMusic).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class MusicScript : public platform::Behaviour {
public:
    void Awake() override;
    void StopMusic();  // destroys the music object

    static inline platform::Ref<MusicScript> _instance;  // the run's music object
};

}  // namespace game
