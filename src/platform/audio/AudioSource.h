#pragma once
// A sound player on an object: one clip at a time (Play/Stop/Pause), plus any
// number of overlapping one-shots. `isPlaying` follows the clip length and
// pitch in game time, the same headless as with a sound device, and counts
// the one-shots too ("is this source silent?"). Needs InstallAudio.
#include <string>
#include <string_view>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"

namespace platform {

class AudioSource final : public Behaviour {
public:
    std::string clip;         // a clip name of AudioClips, e.g. "zombie_moan"
    float volume = 1;         // 0 … 1
    float pitch = 1;          // playback rate: 2 plays an octave up in half the time (0 … 3)
    bool loop = false;        // a looping clip plays until stopped
    bool playOnAwake = true;  // starts whenever the source becomes enabled
    bool mute = false;
    float spatialBlend = 0;   // 0 the same everywhere … 1 by distance from the listener
    float minDistance = 1;    // full volume up to here …
    float maxDistance = 500;  // … falling off until here, then no quieter

    void Play();  // the clip from its start (restarts a playing one)
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);  // overlaps whatever plays
    bool isPlaying() const;
    float time() const;  // seconds into the clip
    void SetTime(float seconds);
    float clipLength() const;  // seconds of `clip` at pitch 1, 0 when unknown

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioSource>& t);

private:
    VoiceRequest RequestFor(const AudioClip& c, bool oneShot, float volumeScale) const;
    void PlayOneShotNamed(const std::string& name, float volumeScale) { PlayOneShot(name, volumeScale); }

    VoiceHandle voice_;    // the clip started by Play
    float startTime_ = 0;  // where the next Play starts (SetTime while stopped)
};

}  // namespace platform
