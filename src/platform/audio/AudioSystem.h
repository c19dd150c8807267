#pragma once
// The audio server: a fixed table of voices, each a clip playing from a source
// or at a point. It keeps time for every voice in game time (so `isPlaying`
// means the same headless and on the desktop), follows moving sources and the
// listener, hands the mix to its backend, and records every sound started.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class AudioClip;

// One sound as it started (tests and the console read these).
struct PlayedSound {
    std::string_view clip;  // the clip's own name; clips live for the whole run
    Vec3 position{};
    float volume = 1;
    float pitch = 1;
    double time = 0;  // game time it started
    bool loop = false;
    bool oneShot = false;  // PlayOneShot or a sound at a point
    ObjectId source;       // the AudioSource; null for a sound at a point
};

struct VoiceHandle {
    int slot = -1;
    uint32_t generation = 0;
};

struct VoiceRequest {
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    float spatialBlend = 0;  // 0 flat … 1 fully by distance and direction
    float minDistance = 1;
    float maxDistance = 500;
    Vec3 position{};
    ObjectId source;  // an AudioSource to follow (position, and settings unless oneShot)
    float startSeconds = 0;
};

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    const char* Name() const override { return "audio"; }
    void OnLateUpdate(float dt) override;  // finished voices end; mixes follow sources and listener

    static AudioSystem* Get();  // null until InstallAudio
    AudioBackend& backend() { return *backend_; }

    // Voices (AudioSource and Audio use these; game code uses those).
    VoiceHandle Play(const VoiceRequest& request);
    void Stop(VoiceHandle voice);
    void StopAllOf(ObjectId source);
    void SetPaused(VoiceHandle voice, bool paused);
    void SetPausedAllOf(ObjectId source, bool paused);
    bool IsPlaying(VoiceHandle voice) const;  // a paused voice is not playing
    bool AnyPlaying(ObjectId source) const;
    float ClipTime(VoiceHandle voice) const;             // seconds into the clip; -1 once the voice is gone
    bool SetClipTime(VoiceHandle voice, float seconds);  // false once the voice is gone
    int ActiveVoices() const;

    // Everything started since the engine came up (oldest dropped past a few thousand).
    static const std::vector<PlayedSound>& PlayedLog();
    static void ClearPlayedLog();

private:
    struct Voice {
        bool used = false;
        uint32_t generation = 0;
        const AudioClip* clip = nullptr;
        double length = 0;
        VoiceRequest request;
        double markTime = 0;     // game time at the last mark …
        double markElapsed = 0;  // … and clip seconds played by then
        bool paused = false;
        double startedAt = 0;
    };
    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    double Elapsed(const Voice& v, double now) const;
    bool Ended(const Voice& v, double now) const;
    void Mark(Voice& v, double now);
    void Release(int slot);
    int FreeSlot();
    VoiceMix MixOf(const Voice& v) const;
    void FollowSource(Voice& v, double now);
    void RefreshListener();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    bool hasListener_ = false;
    Vec3 listenerPosition_{};
    Vec3 listenerRight_{1, 0, 0};
};

// Adds the audio system once: with useDevice the SDL device when it opens
// (otherwise the null backend, with a log line saying why), else the null backend.
void InstallAudio(bool useDevice);

}  // namespace platform
