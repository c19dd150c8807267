/*
 * Looks up a clip by name and hands the installed AudioSystem a one-shot request for it, with
 * spatial blend 1 for a sound in the world and 0 for a flat one, whose position is left at the
 * default.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace platform {

void Audio::PlayClipAtPoint(std::string_view clipName, Vec3 position, float volume) {
    Start(clipName, position, volume, 1);
}

void Audio::PlayFlat(std::string_view clipName, float volume) { Start(clipName, Vec3{}, volume, 0); }

// The clip is looked up first, so an unknown name is reported even when no audio system is
// installed.
void Audio::Start(std::string_view clipName, Vec3 position, float volume, float spatialBlend) {
    const AudioClip* clip = AudioClips::Find(clipName);
    if (!clip) {
        Log::WarningOnce("audio-clip:" + std::string(clipName), "no audio clip '" + std::string(clipName) + "'");
        return;
    }
    AudioSystem* system = AudioSystem::Get();
    if (!system) {
        Log::WarningOnce("audio-no-system", "a sound was played but the audio system is not installed");
        return;
    }
    VoiceRequest r;
    r.clip = clip;
    r.volume = volume;
    r.oneShot = true;
    r.spatialBlend = spatialBlend;
    r.position = position;
    system->Play(r);
}

float Audio::ClipLength(std::string_view clipName) {
    const AudioClip* clip = AudioClips::Find(clipName);
    return clip ? clip->length() : 0.0f;
}

}  // namespace platform
