#pragma once
// The recipes of the built-in sounds and the few building blocks they are made
// of: filtered noise bursts, swept tones with an envelope, sustained notes.
// Each clip has its own noise generator seeded from its name, so a clip is the
// same on every run and making one never moves the game's random sequence.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class ClipSynthesizer {
public:
    enum class Wave { Sine, Triangle, Saw, Square };

    // The built-in clip of that name; empty samples for an unknown name.
    static AudioClip Build(std::string_view name);
    static const std::vector<std::string>& Names();

    // Building blocks (times in seconds from the clip start).
    explicit ClipSynthesizer(float seconds, uint32_t seed);
    // White noise through a low-pass whose cut-off glides from lowpassStart to
    // lowpassEnd; a sharp attack then an exponential decay.
    void NoiseBurst(float start, float duration, float lowpassStart, float lowpassEnd, float attack, float decay,
                    float gain);
    // A tone gliding from f0 to f1 (exponentially); decay <= 0 holds it and fades
    // it out over its last tenth; vibrato wobbles the pitch by `depth` (a fraction).
    void Tone(float start, float duration, float f0, float f1, Wave wave, float attack, float decay, float gain,
              float lowpass = 0, float vibratoRate = 0, float vibratoDepth = 0);
    // The last `seconds` fade into the start, so the clip loops without a click.
    void MakeLoopable(float seconds);
    void Normalize(float peak);
    float Random01();  // from this clip's own generator
    std::vector<float> Take() { return std::move(samples_); }

private:
    float Noise();
    std::vector<float> samples_;
    uint32_t state_;
};

}  // namespace platform
