/*
 * Runs the voice table: Play claims a slot, and OnLateUpdate copies source settings into the
 * voices, ends finished ones and sends fresh mixes to the backend. A voice's progress is computed
 * from game time since its last mark, not asked of the backend, so queries give the same answer
 * whichever backend is in use. Handles pair a slot with a generation, which makes a handle to a
 * reused slot fail its lookup. The log of started sounds lives outside the system object, and
 * InstallAudio builds and registers the whole.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/ConsoleRegistry.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
constexpr size_t kLogCapacity = 4096;
constexpr float kMaxPitch = 3;

// The log is reserved once and Play trims it at that size, so adding an entry does not reallocate.
// Being a function static, it can be read with no audio system installed.
std::vector<PlayedSound>& Played() {
    static std::vector<PlayedSound> log = [] {
        std::vector<PlayedSound> v;
        v.reserve(kLogCapacity);
        return v;
    }();
    return log;
}

float ClampPitch(float p) { return std::clamp(p, 0.0f, kMaxPitch); }

Json Vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Fills answer and returns true for a known subcommand; otherwise it puts the usage in error and
// returns false. No argument means status, and each subcommand also works before the system is
// installed.
bool AudioCommand(const std::vector<std::string>& args, ConsoleContext&, Json& answer, std::string& error) {
    AudioSystem* system = AudioSystem::Get();
    const std::string what = args.empty() ? "status" : args[0];
    if (what == "status" && args.size() <= 1) {
        answer["backend"] = system ? system->backend().Name() : "none";
        answer["voices"] = system ? system->ActiveVoices() : 0;
        return true;
    }
    if (what == "played" && args.size() <= 1) {
        Json list = Json::array();
        for (const PlayedSound& p : AudioSystem::PlayedLog()) {
            Json e{{"clip", std::string(p.clip)},
                   {"position", Vec(p.position)},
                   {"volume", p.volume},
                   {"pitch", p.pitch},
                   {"time", p.time},
                   {"loop", p.loop},
                   {"oneShot", p.oneShot}};
            // An entry whose source no longer resolves to a component is listed without a source
            // path.
            if (auto* src = dynamic_cast<Component*>(Object::Resolve(p.source)))
                e["source"] = PathOf(src->gameObject());
            list.push_back(std::move(e));
        }
        answer["played"] = std::move(list);
        return true;
    }
    if (what == "clear" && args.size() == 1) {
        AudioSystem::ClearPlayedLog();
        return true;
    }
    if (what == "clips" && args.size() == 1) {
        Json list = Json::array();
        for (const AudioClip* c : AudioClips::All()) list.push_back({{"name", c->name}, {"length", c->length()}});
        answer["clips"] = std::move(list);
        return true;
    }
    error = "usage: audio [status|played|clear|clips]";
    return false;
}
}  // namespace

// A null backend is replaced by the silent one, so the other methods use backend_ without a check.
// The voice table gets its full size here and is not resized, which keeps references into it
// valid.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()), voices_(AudioBackend::kVoices) {
    Played().clear();  // a new engine starts a new record
}

AudioSystem::~AudioSystem() {
    // Runs while backend_ still exists; members are destroyed only after this body.
    for (int i = 0; i < AudioBackend::kVoices; ++i)
        if (voices_[static_cast<size_t>(i)].used) backend_->StopVoice(i);
}

AudioSystem* AudioSystem::Get() { return FrameLoop::Instance().GetSystem<AudioSystem>(); }

const std::vector<PlayedSound>& AudioSystem::PlayedLog() { return Played(); }
void AudioSystem::ClearPlayedLog() { Played().clear(); }

// --- voice book-keeping ----------------------------------------------------------

AudioSystem::Voice* AudioSystem::Find(VoiceHandle h) {
    if (h.slot < 0 || h.slot >= AudioBackend::kVoices) return nullptr;
    Voice& v = voices_[static_cast<size_t>(h.slot)];
    // Both tests are needed: a released slot keeps its generation until Play reuses it, so the
    // number alone would still match.
    return v.used && v.generation == h.generation ? &v : nullptr;
}

// The lookup changes nothing, so the const form can borrow the other one.
const AudioSystem::Voice* AudioSystem::Find(VoiceHandle h) const { return const_cast<AudioSystem*>(this)->Find(h); }

// Clip seconds played so far. With 1.0 s at the mark, 2 s of game time since and pitch 1.5, the
// answer is 4.0. For a loop it grows past the clip length; ClipTime folds it back.
double AudioSystem::Elapsed(const Voice& v, double now) const {
    if (v.paused) return v.markElapsed;
    return v.markElapsed + (now - v.markTime) * ClampPitch(v.request.pitch);
}

// A loop does not end by itself. A paused voice, or one at pitch 0, stands still and so does not
// reach its end.
bool AudioSystem::Ended(const Voice& v, double now) const { return !v.request.loop && Elapsed(v, now) >= v.length; }

// Banks the progress made so far and restarts the count from now. Call it before changing pitch or
// the paused flag, as Elapsed applies the current values to the whole time since the mark.
void AudioSystem::Mark(Voice& v, double now) {
    v.markElapsed = Elapsed(v, now);
    v.markTime = now;
}

// Frees the slot and silences the backend's voice. A slot already free is left alone.
void AudioSystem::Release(int slot) {
    Voice& v = voices_[static_cast<size_t>(slot)];
    if (!v.used) return;
    backend_->StopVoice(slot);
    v.used = false;
    v.clip = nullptr;
}

// Returns a slot that is free for Play to fill, at the cost of a playing voice when the table is
// full.
int AudioSystem::FreeSlot() {
    const double now = Time::timeAsDouble();
    int oldest = -1;
    for (int i = 0; i < AudioBackend::kVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        // Voices that ran out since the last frame update are collected here, so they do not force
        // a live one out.
        if (v.used && Ended(v, now)) Release(i);
        if (!v.used) return i;
        // Steal the oldest voice, preferring one that will end by itself over a loop.
        if (oldest < 0) {
            oldest = i;
            continue;
        }
        const Voice& o = voices_[static_cast<size_t>(oldest)];
        // With a loop started at 1 s and one-shots started at 3 s and 5 s, the one from 3 s goes.
        // A loop is taken only when every voice loops, and then the oldest of them.
        if ((o.request.loop && !v.request.loop) || (o.request.loop == v.request.loop && v.startedAt < o.startedAt))
            oldest = i;
    }
    // Said once; the message is built only that once, as a crowd of zombies
    // hits this every frame.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::Warning("audio: more than " + std::to_string(AudioBackend::kVoices) +
                     " sounds at once; the oldest make way");
    }
    Release(oldest);
    return oldest;
}

// Works out gain, pitch and pan from the request and the stored listener. With no listener, or
// blend 0, position has no effect.
VoiceMix AudioSystem::MixOf(const Voice& v) const {
    VoiceMix mix;
    mix.gain = std::max(0.0f, v.request.volume);
    mix.pitch = ClampPitch(v.request.pitch);
    const float blend = Clamp01(v.request.spatialBlend);
    if (hasListener_ && blend > 0) {
        const Vec3 d = v.request.position - listenerPosition_;
        // The floor keeps the division below from becoming 0/0 for a sound on top of the listener,
        // and maxD is raised to minD so the clamp has ordered bounds.
        const float minD = std::max(0.01f, v.request.minDistance);
        const float maxD = std::max(minD, v.request.maxDistance);
        // Inverse-distance fall-off between the two distances, flat outside them.
        const float attenuation = minD / Clamp(d.Length(), minD, maxD);
        // With minDistance 1, a sound 4 away has attenuation 0.25; at blend 0.5 its gain is
        // multiplied by 0.625, halfway between flat and fully attenuated.
        mix.gain *= 1.0f + (attenuation - 1.0f) * blend;
        // The dot product is positive to the listener's right and negative to the left. A sound
        // straight ahead, behind or above gives 0.
        mix.pan = Dot(d.Normalized(), listenerRight_) * blend;
    }
    return mix;
}

VoiceHandle AudioSystem::Play(const VoiceRequest& request) {
    // The default handle has slot -1, which Find rejects, so callers can keep and pass it on like
    // a real one.
    if (!request.clip || request.clip->samples.empty()) return {};
    const double now = Time::timeAsDouble();
    const int slot = FreeSlot();
    Voice& v = voices_[static_cast<size_t>(slot)];
    v.used = true;
    // Handles given out for this slot's earlier sounds stop matching from here on.
    ++v.generation;
    v.clip = request.clip;
    v.length = request.clip->length();
    v.request = request;
    v.paused = false;
    v.markTime = now;
    // A start beyond the clip is pulled back to its length, which makes a clip without loop count
    // as ended at once.
    v.markElapsed = std::clamp(static_cast<double>(request.startSeconds), 0.0, v.length);
    v.startedAt = now;
    RefreshListener();  // so a sound starts at the right loudness, not one frame late
    backend_->StartVoice(slot, *request.clip, static_cast<float>(v.markElapsed), request.loop, MixOf(v));

    auto& log = Played();
    // At 4096 entries the oldest 2048 go in one step, so the shifting cost falls on few calls. The
    // order of the rest is kept.
    if (log.size() == kLogCapacity) log.erase(log.begin(), log.begin() + kLogCapacity / 2);
    // Records the request as given: volume before distance, pitch before clamping.
    log.push_back({request.clip->name, request.position, request.volume, request.pitch, now, request.loop,
                   request.oneShot, request.source});
    return {slot, v.generation};
}

void AudioSystem::Stop(VoiceHandle voice) {
    // A stale handle does nothing, so it cannot stop the sound that now holds the slot.
    if (Find(voice)) Release(voice.slot);
}

void AudioSystem::StopAllOf(ObjectId source) {
    // Sounds at a point carry a null source; without this test a null id would match them all.
    if (source.IsNull()) return;
    for (int i = 0; i < AudioBackend::kVoices; ++i)
        if (voices_[static_cast<size_t>(i)].used && voices_[static_cast<size_t>(i)].request.source == source)
            Release(i);
}

void AudioSystem::SetPaused(VoiceHandle voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->paused == paused) return;
    // Must come before the flag changes. When pausing it banks the time played; when resuming it
    // moves the mark to now, so the pause itself is not counted as playing.
    Mark(*v, Time::timeAsDouble());
    v->paused = paused;
    backend_->PauseVoice(voice.slot, paused);
}

void AudioSystem::SetPausedAllOf(ObjectId source, bool paused) {
    if (source.IsNull()) return;
    for (int i = 0; i < AudioBackend::kVoices; ++i) {
        const Voice& v = voices_[static_cast<size_t>(i)];
        // Builds a current handle for the slot, so SetPaused does the marking and skips voices
        // already in that state.
        if (v.used && v.request.source == source) SetPaused({i, v.generation}, paused);
    }
}

bool AudioSystem::IsPlaying(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused && !Ended(*v, Time::timeAsDouble());
}

bool AudioSystem::AnyPlaying(ObjectId source) const {
    if (source.IsNull()) return false;
    const double now = Time::timeAsDouble();
    // Asks the clock rather than waiting for OnLateUpdate, so a sound that ran out within this
    // frame already counts as over.
    for (const Voice& v : voices_)
        if (v.used && v.request.source == source && !v.paused && !Ended(v, now)) return true;
    return false;
}

float AudioSystem::ClipTime(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    const double now = Time::timeAsDouble();
    if (!v || Ended(*v, now)) return -1;
    const double e = Elapsed(*v, now);
    // A loop's 7.5 s on a 2 s clip reads as 1.5 s.
    return static_cast<float>(v->request.loop ? std::fmod(e, v->length) : std::min(e, v->length));
}

// Moves a live voice without changing its generation, so the caller's handle stays good. False
// tells AudioSource to keep the time for its next Play.
bool AudioSystem::SetClipTime(VoiceHandle voice, float seconds) {
    Voice* v = Find(voice);
    const double now = Time::timeAsDouble();
    if (!v || Ended(*v, now)) return false;
    v->markTime = now;
    v->markElapsed = std::clamp(static_cast<double>(seconds), 0.0, v->length);
    // The device restarts the voice at the new place.
    backend_->StartVoice(voice.slot, *v->clip, static_cast<float>(v->markElapsed), v->request.loop, MixOf(*v));
    // AudioMixer::Start resets a voice, its paused flag included, so the pause has to be set
    // again.
    if (v->paused) backend_->PauseVoice(voice.slot, true);
    return true;
}

int AudioSystem::ActiveVoices() const {
    const double now = Time::timeAsDouble();
    int n = 0;
    for (const Voice& v : voices_)
        if (v.used && !Ended(v, now)) ++n;
    return n;
}

// --- per frame -------------------------------------------------------------------

void AudioSystem::FollowSource(Voice& v, double now) {
    auto* source = dynamic_cast<AudioSource*>(Object::Resolve(v.request.source));
    // Without an AudioSource behind the id the voice keeps the settings it has.
    if (!source) return;
    v.request.position = source->transform()->position();
    v.request.spatialBlend = source->spatialBlend;
    v.request.minDistance = source->minDistance;
    v.request.maxDistance = source->maxDistance;
    // One-shots follow position and distance settings only; their volume and pitch stay as they
    // were when started.
    if (v.request.oneShot) return;
    // The clip Play started takes up changes to the source's settings as it plays.
    v.request.volume = source->mute ? 0.0f : source->volume;
    if (v.request.pitch != source->pitch) {
        // Banks the time played at the old pitch first; otherwise the new pitch would apply
        // backwards and the position would jump.
        Mark(v, now);
        v.request.pitch = source->pitch;
    }
    if (v.request.loop != source->loop) {
        // Turning the loop off lets the current pass finish.
        if (!source->loop) {
            // After 7.5 s on a 2 s clip the count becomes 1.5, leaving 0.5 s to play. Unfolded,
            // 7.5 would be past the length and Ended would cut the sound at once.
            v.markElapsed = std::fmod(Elapsed(v, now), v.length);
            v.markTime = now;
        }
        v.request.loop = source->loop;
        // The slot number comes from the address, so v must be an element of voices_, not a copy.
        backend_->SetVoiceLoop(static_cast<int>(&v - voices_.data()), v.request.loop);
    }
}

void AudioSystem::RefreshListener() {
    AudioListener* listener = AudioListener::Current();
    // With no listener the old position stays stored, and this flag keeps MixOf from using it.
    hasListener_ = listener != nullptr;
    if (listener) {
        listenerPosition_ = listener->transform()->position();
        listenerRight_ = listener->transform()->right();
    }
}

void AudioSystem::OnLateUpdate(float) {
    const double now = Time::timeAsDouble();
    // Read once before the loop, so the mixes of this pass share one listener position.
    RefreshListener();
    for (int i = 0; i < AudioBackend::kVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.used) continue;
        if (!v.request.source.IsNull()) {
            // A destroyed source takes its sounds with it.
            if (!Object::Resolve(v.request.source)) {
                Release(i);
                continue;
            }
            // Comes before the end test, so Ended sees this frame's loop and pitch settings.
            FollowSource(v, now);
        }
        if (Ended(v, now)) {
            Release(i);
            continue;
        }
        backend_->SetVoiceMix(i, MixOf(v));
    }
}

// --- installation ------------------------------------------------------------------

void InstallAudio(bool useDevice) {
    // A second call changes nothing, even with another useDevice value.
    if (AudioSystem::Get()) return;
    std::unique_ptr<AudioBackend> backend;
    if (useDevice) {
        std::string error;
        if (auto sdl = SdlAudioBackend::Open(error)) {
            Log::Info("audio: playing through SDL (" + sdl->driver() + ", " + std::to_string(sdl->outputRate()) +
                      " Hz)");
            backend = std::move(sdl);
        } else {
            Log::Warning("audio: " + error + "; continuing silent");
        }
    }
    // Reached with no backend both when no device was asked for and when it failed to open.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    AudioClips::WarmUpInBackground();  // clips are made off the path to the first frame
    FrameLoop::Instance().AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    ConsoleRegistry::Register({"audio", "audio [status|played|clear|clips]", AudioCommand});
}

}  // namespace platform
