#pragma once
// The desktop backend: an SDL2 audio device whose callback runs the mixer on
// SDL's audio thread. Commands from the game take the device lock briefly.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

namespace platform {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default output device; null (with the reason) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    const char* Name() const override { return "sdl"; }
    void StartVoice(int slot, const AudioClip& clip, float offsetSeconds, bool loop, const VoiceMix& mix) override;
    void StopVoice(int slot) override;
    void PauseVoice(int slot, bool paused) override;
    void SetVoiceMix(int slot, const VoiceMix& mix) override;
    void SetVoiceLoop(int slot, bool loop) override;

    int outputRate() const { return rate_; }
    const std::string& driver() const { return driver_; }

private:
    SdlAudioBackend(uint32_t device, int rate, std::string driver);
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Lock();
    void Unlock();

    uint32_t device_;
    int rate_;
    std::string driver_;
    AudioMixer mixer_;
};

}  // namespace platform
