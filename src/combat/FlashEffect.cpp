/*
 * Drives the white overlay and the ringing from one flag and one clock. SetBlinded is the single
 * entry for starting and ending a blind, and Update advances the clock and calls it again when the
 * fade is over.
 */
#include "combat/FlashEffect.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kFlashNeedsFlashScreen, "*", Object, "FlashScreen", "FlashEffect");

void FlashEffect::Awake() {
    if (!flashScreen) {
        GameObject* screen = FindAnyByName("FlashScreen");
        flashScreen = screen ? screen->GetComponent<Image>() : nullptr;
    }
    if (!flashScreen) Log::WarningOnce("FlashScreen", "the scene has no FlashScreen image for the flashbang's blind");
    // A blind that began before Awake must not be wiped here.
    if (!blinded_) ShowWhite(0);
}

void FlashEffect::SetBlinded(bool blinded) {
    blinded_ = blinded;
    elapsed_ = 0;
    ShowWhite(blinded ? 1.0f : 0.0f);
    AudioSource* ring = ringSound.Get();
    if (!ring) return;
    if (blinded && IsActiveAndEnabled())
        ring->Play();  // from the start again on every bang
    else if (!blinded)
        ring->Stop();
}

void FlashEffect::Update() {
    if (!blinded_) return;
    elapsed_ += Time::deltaTime();
    if (elapsed_ < holdTime) return;
    const float fading = elapsed_ - holdTime;
    // Tested before the division below, so a fadeTime of 0 ends the blind at once instead of
    // dividing by zero.
    if (fading >= fadeTime) {
        SetBlinded(false);  // the next bang blinds again
        return;
    }
    // With the default times, 3 seconds after the bang fading is 1.5 and the alpha 0.5; at 4.5
    // seconds the blind ends.
    ShowWhite(1.0f - fading / fadeTime);
}

// A player switched off mid-blind must not leave the screen white for good.
void FlashEffect::OnDisable() {
    if (blinded_) SetBlinded(false);
}

void FlashEffect::ShowWhite(float alpha) {
    // Only the alpha is written, so the overlay keeps its own tint.
    if (Image* screen = flashScreen.Get()) screen->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

EMBERLINE_REGISTER(FlashEffect, platform::Behaviour) {
    t.Field("flashScreen", &FlashEffect::flashScreen)
        .Field("ringSound", &FlashEffect::ringSound)
        .Field("holdTime", &FlashEffect::holdTime)
        .Field("fadeTime", &FlashEffect::fadeTime)
        .Property("isBlinded", &FlashEffect::isBlinded, &FlashEffect::SetBlinded)
        .Property("blindTime", &FlashEffect::blindTime);
}

}  // namespace game
