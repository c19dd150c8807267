/*
 * Plays voices through an SDL output device by feeding a software mixer from SDL's audio callback.
 * Open builds the backend, opens the device paused, fits the mixer to the real rate and only then
 * lets the callback run. From then on the game thread and the callback share the mixer, so each
 * voice command changes it between Lock and Unlock.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio did not start: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // ~23 ms: short enough for gunshots
    SDL_AudioSpec have{};
    // The device opens paused, so the callback cannot run before the backend is complete.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0, want.freq, ""));
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    // Frequency may differ from what we ask; SDL converts format and channels for us.
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    // The backend still holds device 0 here, so its destructor skips SDL; the subsystem started
    // above has to be shut down by hand.
    if (dev == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->device_ = dev;
    backend->rate_ = have.freq;
    // Rebuilt at the rate the device granted, which may not be 44100. No lock is needed because
    // the device is still paused.
    backend->mixer_ = AudioMixer(have.freq);
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(dev, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(uint32_t device, int rate, std::string driver)
    : device_(device), rate_(rate), driver_(std::move(driver)), mixer_(rate) {}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) {
        // Closing the device ends the callback while mixer_ still exists, since members are
        // destroyed only after this body.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A frame is two floats, 8 bytes, so an 8192-byte buffer holds 1024 frames.
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    backend->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

// While the lock is held SDL keeps the callback from running, so a long hold would delay sound.
void SdlAudioBackend::Lock() { SDL_LockAudioDevice(device_); }
void SdlAudioBackend::Unlock() { SDL_UnlockAudioDevice(device_); }

void SdlAudioBackend::StartVoice(int slot, const AudioClip& clip, float offsetSeconds, bool loop, const VoiceMix& mix) {
    Lock();
    mixer_.Start(slot, clip, offsetSeconds, loop, mix);
    Unlock();
}

void SdlAudioBackend::StopVoice(int slot) {
    Lock();
    mixer_.Stop(slot);
    Unlock();
}

void SdlAudioBackend::PauseVoice(int slot, bool paused) {
    Lock();
    mixer_.Pause(slot, paused);
    Unlock();
}

void SdlAudioBackend::SetVoiceMix(int slot, const VoiceMix& mix) {
    Lock();
    mixer_.SetMix(slot, mix);
    Unlock();
}

void SdlAudioBackend::SetVoiceLoop(int slot, bool loop) {
    Lock();
    mixer_.SetLoop(slot, loop);
    Unlock();
}

}  // namespace platform
