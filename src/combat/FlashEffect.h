#pragma once
// The player's eyes and ears after a flashbang: the screen goes white at once,
// stays white for `holdTime`, then clears over `fadeTime` while the ears ring.
// A flashbang sets `isBlinded`; every such write starts the blind afresh, so a
// second bang during a blind holds the white again. In game time: a paused
// game keeps the flash where it was.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
class Image;
}  // namespace platform

namespace game {

class FlashEffect : public platform::Behaviour {
public:
    platform::Ref<platform::Image> flashScreen;      // the white overlay (else the object "FlashScreen")
    platform::Ref<platform::AudioSource> ringSound;  // the ringing in the ears, optional
    float holdTime = 1.5f;                           // seconds the screen stays fully white
    float fadeTime = 3.0f;                           // seconds it then takes to clear

    // True from the bang until the white has faded away.
    bool isBlinded() const { return blinded_; }
    // True starts a blind (or restarts a running one); false clears it at once.
    void SetBlinded(bool blinded);
    // Seconds since the last bang of the running blind (0 when none runs).
    float blindTime() const { return elapsed_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowWhite(float alpha);
    bool blinded_ = false;
    float elapsed_ = 0;
};

}  // namespace game
