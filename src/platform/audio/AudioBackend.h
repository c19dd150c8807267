#pragma once
// Where sound goes. The audio system owns a fixed set of voice slots and tells
// its backend what each slot plays; the backend only makes it heard (the SDL
// device on the desktop) or drops it (headless). Game code never sees one.
namespace platform {

class AudioClip;

// How loud and where one voice sounds right now.
struct VoiceMix {
    float gain = 1;   // after volume and distance
    float pan = 0;    // -1 left … 1 right
    float pitch = 1;  // playback rate
};

class AudioBackend {
public:
    static constexpr int kVoices = 64;
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // Slot numbers run from 0 to kVoices - 1; starting a busy slot replaces what it played.
    virtual void StartVoice(int slot, const AudioClip& clip, float offsetSeconds, bool loop, const VoiceMix& mix) = 0;
    virtual void StopVoice(int slot) = 0;
    virtual void PauseVoice(int slot, bool paused) = 0;
    virtual void SetVoiceMix(int slot, const VoiceMix& mix) = 0;
    virtual void SetVoiceLoop(int slot, bool loop) = 0;
};

}  // namespace platform
