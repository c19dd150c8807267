#pragma once
// Mixes the playing voices into an interleaved stereo float buffer: each voice
// steps through its clip at its pitch (linear interpolation), with its gain
// and pan, looping or stopping at the end. The SDL device callback calls Mix
// under the device lock; nothing here allocates or blocks.
#include <array>
#include <cstddef>

#include "platform/audio/AudioBackend.h"

namespace platform {

class AudioMixer {
public:
    explicit AudioMixer(int outputRate);

    void Start(int slot, const AudioClip& clip, float offsetSeconds, bool loop, const VoiceMix& mix);
    void Stop(int slot);
    void Pause(int slot, bool paused);
    void SetMix(int slot, const VoiceMix& mix);
    void SetLoop(int slot, bool loop);
    bool IsActive(int slot) const;  // false once a one-shot ran out of samples

    // Writes `frames` stereo frames (2 floats each), clipped to -1 … 1.
    void Mix(float* out, size_t frames);
    float masterGain = 1;

private:
    struct Voice {
        const float* samples = nullptr;
        size_t count = 0;
        double position = 0;             // in clip samples
        double step = 1;                 // clip samples per output frame (pitch and rate)
        double rateRatio = 1;            // clip rate / output rate
        float gainL = 0, gainR = 0;      // what the last buffer ended on …
        float targetL = 0, targetR = 0;  // … and where the next one ramps to (no clicks)
        bool active = false;
        bool paused = false;
        bool loop = false;
    };
    static void Gains(const VoiceMix& mix, float& left, float& right);
    std::array<Voice, AudioBackend::kVoices> voices_{};
    int outputRate_;
};

}  // namespace platform
