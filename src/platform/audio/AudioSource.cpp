/*
 * Plays clips for one object by turning its fields into voice requests for the audio system. Play
 * keeps the handle of the voice it starts, and time and SetTime work through that handle;
 * one-shots keep no handle and are reached through the object's id, as Stop, Pause and isPlaying
 * do. A start time set while nothing plays waits in startTime_ until the next Play that finds its
 * clip.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
AudioSystem* SystemOrWarn() {
    AudioSystem* s = AudioSystem::Get();
    if (!s) Log::WarningOnce("audio-no-system", "a sound was played but the audio system is not installed");
    return s;
}
}  // namespace

EMBERLINE_REGISTER(AudioSource, Behaviour) { AudioSource::Describe(t); }

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Property("isPlaying", &AudioSource::isPlaying)
        .Property("time", &AudioSource::time, &AudioSource::SetTime)
        .Property("clipLength", &AudioSource::clipLength)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("PlayOneShot", &AudioSource::PlayOneShotNamed);
}

// Copies the settings as they are now. A muted source still asks for a voice, at volume 0, so its
// timing runs on, and a one-shot does not loop even when the source does.
VoiceRequest AudioSource::RequestFor(const AudioClip& c, bool oneShot, float volumeScale) const {
    VoiceRequest r;
    r.clip = &c;
    r.volume = mute ? 0.0f : volume * volumeScale;
    r.pitch = pitch;
    r.loop = loop && !oneShot;
    r.oneShot = oneShot;
    r.spatialBlend = spatialBlend;
    r.minDistance = minDistance;
    r.maxDistance = maxDistance;
    r.position = transform()->position();
    // The id lets the system follow this source and find its voices again for Stop and Pause.
    r.source = Id();
    return r;
}

void AudioSource::Play() {
    AudioSystem* system = SystemOrWarn();
    if (!system) return;
    // The old clip is stopped before the name is looked up, so a cleared or unknown name also ends
    // it. One-shots play on.
    system->Stop(voice_);
    voice_ = {};
    if (clip.empty()) return;  // a source whose clip was cleared stays silent
    const AudioClip* c = AudioClips::Find(clip);
    if (!c) {
        Log::WarningOnce("audio-clip:" + clip,
                         "audio source on " + PathOf(gameObject()) + ": no audio clip '" + clip + "'");
        return;
    }
    VoiceRequest r = RequestFor(*c, false, 1);
    // The stored start is used up here. The early returns above leave it in place for a later
    // Play.
    r.startSeconds = startTime_;
    startTime_ = 0;
    voice_ = system->Play(r);
}

void AudioSource::Stop() {
    startTime_ = 0;
    // Goes by id rather than by voice_, as one-shots have no handle here.
    if (AudioSystem* system = AudioSystem::Get()) system->StopAllOf(Id());
    voice_ = {};
}

void AudioSource::Pause() {
    if (AudioSystem* system = AudioSystem::Get()) system->SetPausedAllOf(Id(), true);
}

void AudioSource::UnPause() {
    if (AudioSystem* system = AudioSystem::Get()) system->SetPausedAllOf(Id(), false);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    AudioSystem* system = SystemOrWarn();
    if (!system) return;
    const AudioClip* c = AudioClips::Find(clipName);
    if (!c) {
        Log::WarningOnce("audio-clip:" + std::string(clipName),
                         "audio source on " + PathOf(gameObject()) + ": no audio clip '" + std::string(clipName) + "'");
        return;
    }
    system->Play(RequestFor(*c, true, volumeScale));
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = AudioSystem::Get();
    return system && system->AnyPlaying(Id());
}

float AudioSource::time() const {
    const AudioSystem* system = AudioSystem::Get();
    const float t = system ? system->ClipTime(voice_) : -1.0f;
    // ClipTime gives -1 once the clip has ended or was stopped; the answer is then where the next
    // Play will start.
    return t >= 0 ? t : startTime_;
}

void AudioSource::SetTime(float seconds) {
    if (seconds < 0) seconds = 0;
    AudioSystem* system = AudioSystem::Get();
    // A live voice jumps at once, even while paused. With no such voice the time is kept for Play,
    // so SetTime(3) on a stopped source starts the next clip three seconds in.
    if (!system || !system->SetClipTime(voice_, seconds)) startTime_ = seconds;
}

float AudioSource::clipLength() const {
    const AudioClip* c = AudioClips::Find(clip);
    return c ? c->length() : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

// Also cuts the one-shots and forgets a pending start time.
void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
