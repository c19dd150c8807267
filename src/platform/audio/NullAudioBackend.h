#pragma once
// The headless backend: nothing is heard. The audio system still tracks every
// voice by clip length and pitch in game time and records what played.
#include "platform/audio/AudioBackend.h"

namespace platform {

class NullAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    void StartVoice(int, const AudioClip&, float, bool, const VoiceMix&) override { ++started_; }
    void StopVoice(int) override {}
    void PauseVoice(int, bool) override {}
    void SetVoiceMix(int, const VoiceMix&) override {}
    void SetVoiceLoop(int, bool) override {}
    int started() const { return started_; }  // voices started so far

private:
    int started_ = 0;
};

}  // namespace platform
