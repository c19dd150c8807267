/*
 * Sources are driven by stepping frames of a fixed length, so playing time is counted in frames
 * and no sound device is needed. Most tests use the null backend and look at the source's state,
 * the number of active voices and the log of played sounds, which the console command also
 * reports. The last test installs an AudioSystem with a backend that records the gain and pan sent
 * to each voice slot, and compares them with the distances from a listener.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ConsoleRegistry.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
// Eight such frames add up to exactly 1 second without rounding, so the tests can compare frame
// counts for equality.
constexpr float kDt = 0.125f;  // exact in binary

// A clip of exactly `seconds` (lengths of the built-in sounds are not round numbers).
const char* TestClip(const char* name, float seconds) {
    AudioClip c;
    c.name = name;
    // The samples are constant because only the length matters here: 1 second is kSampleRate
    // samples.
    c.samples.assign(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.5f);
    // The result is ignored. SetUp offers the same name and the same contents before each test, so
    // it makes no difference whether a repeated Add is refused.
    AudioClips::Add(std::move(c));
    return name;
}

// Remembers the last mix each slot was given.
class RecordingBackend final : public AudioBackend {
public:
    const char* Name() const override { return "recording"; }
    // The mix given at the start is recorded as well, so a slot has a value even before its first
    // SetVoiceMix.
    void StartVoice(int slot, const AudioClip&, float, bool, const VoiceMix& mix) override { mixes[slot] = mix; }
    void StopVoice(int) override {}
    void PauseVoice(int, bool) override {}
    void SetVoiceMix(int slot, const VoiceMix& mix) override { mixes[slot] = mix; }
    void SetVoiceLoop(int, bool) override {}
    VoiceMix mixes[kVoices];
};

// Just enough of a console to run a command directly: stepping and quitting do nothing, and the
// frame length matches the tests.
class ConsoleStub : public ConsoleContext {
public:
    void StepFrame() override {}
    float FrameSeconds() const override { return kDt; }
    void RequestQuit() override {}
};
}  // namespace

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // False asks for no device, which gives the null backend.
        InstallAudio(false);
        second = TestClip("test_one_second", 1.0f);
    }
    AudioSource* Source(const char* name, const char* clip) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        // Switched off so that the tests decide when a sound starts.
        s->playOnAwake = false;
        s->clip = clip;
        return s;
    }
    // Frames until the source falls silent (capped).
    static int FramesUntilSilent(const AudioSource* s) {
        // At most 200 frames, or 25 seconds. A source that never falls silent then gives a wrong
        // count instead of hanging the run.
        int n = 0;
        while (s->isPlaying() && n < 200) {
            Frames(1, kDt);
            ++n;
        }
        return n;
    }
    const char* second = nullptr;
};

TEST_F(AudioSourceTest, HeadlessSourcesPlayForTheClipLengthScaledByPitch) {
    EXPECT_STREQ(AudioSystem::Get()->backend().Name(), "null");
    struct Case {
        float pitch;
        int frames;  // of 0.125 s
    };
    // Frames are the clip length divided by pitch and by frame length: pitch 0.5 gives 1 / 0.5 /
    // 0.125 = 16.
    for (Case c : {Case{1, 8}, Case{2, 4}, Case{0.5f, 16}}) {
        AudioSource* s = Source("Speaker", second);
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(FramesUntilSilent(s), c.frames) << "pitch " << c.pitch;
    }
    AudioSource* s = Source("Clock", second);
    s->Play();
    Frames(3, kDt);
    EXPECT_FLOAT_EQ(s->time(), 0.375f);
    EXPECT_FLOAT_EQ(s->clipLength(), 1.0f);
}

TEST_F(AudioSourceTest, LoopsKeepPlayingUntilStoppedAndPauseHoldsThePlace) {
    AudioSource* music = Source("Music", second);
    music->loop = true;
    music->Play();
    Frames(20, kDt);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->time(), 0.5f) << "2.5 s into a 1 s loop";
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    Frames(8, kDt);
    EXPECT_FLOAT_EQ(music->time(), 0.5f);
    music->UnPause();
    // Two frames add 0.25 seconds to the 0.5 held during the pause.
    Frames(2, kDt);
    EXPECT_FLOAT_EQ(music->time(), 0.75f);
    // Turning the loop off lets the current pass finish.
    music->loop = false;
    // The place is 0.75 in a 1-second clip, so 0.25 seconds remain, which is two frames.
    EXPECT_EQ(FramesUntilSilent(music), 2);
    music->loop = true;
    music->Play();
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapCountAsPlayingAndAreRecordedWhereTheyPlayed) {
    AudioSource* gun = Source("Gun", second);
    gun->transform()->SetPosition({1, 2, 3});
    gun->volume = 0.5f;
    gun->PlayOneShot(second, 0.8f);
    // Half of the first one-shot has played when the second begins. The source stays busy until
    // the later one ends, 8 frames on, not the 4 that the first still needs.
    Frames(4, kDt);
    gun->PlayOneShot(second);
    EXPECT_TRUE(gun->isPlaying()) << "one-shots make a source busy, so callers can wait for silence";
    EXPECT_EQ(FramesUntilSilent(gun), 8) << "the second one-shot ends 1 s after it started";

    Audio::PlayClipAtPoint("explosion", {10, 0, -4}, 0.7f);
    const auto& log = AudioSystem::PlayedLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].clip, second);
    EXPECT_EQ(log[0].position, (Vec3{1, 2, 3}));
    // The source's volume times the one-shot's own: 0.5 * 0.8.
    EXPECT_FLOAT_EQ(log[0].volume, 0.4f);
    EXPECT_TRUE(log[0].oneShot);
    EXPECT_EQ(log[0].source, gun->Id());
    EXPECT_EQ(log[2].clip, "explosion");
    EXPECT_EQ(log[2].position, (Vec3{10, 0, -4}));
    EXPECT_FLOAT_EQ(log[2].volume, 0.7f);
    // PlayClipAtPoint is called without a source, so the entry carries a null id.
    EXPECT_TRUE(log[2].source.IsNull());
    // Both gun sounds have ended and no frame has run since the explosion started, so it is the
    // only voice left.
    EXPECT_EQ(AudioSystem::Get()->ActiveVoices(), 1) << "the explosion still sounds";
    EXPECT_NEAR(Audio::ClipLength("explosion"), 2.0f, 1e-3f);

    // The console reads the same record.
    const ConsoleCommand* cmd = ConsoleRegistry::Find("audio");
    ASSERT_NE(cmd, nullptr);
    ConsoleStub ctx;
    Json answer;
    std::string error;
    // The command returns whether it succeeded and fills in either the answer or the error text.
    ASSERT_TRUE(cmd->run({"played"}, ctx, answer, error)) << error;
    ASSERT_EQ(answer["played"].size(), 3u);
    EXPECT_EQ(answer["played"][0]["source"], "/Gun");
    EXPECT_EQ(answer["played"][2]["clip"], "explosion");
    EXPECT_FALSE(cmd->run({"bogus"}, ctx, answer, error));
}

TEST_F(AudioSourceTest, PlayOnAwakeDisableDestroyAndUnknownClips) {
    auto* go = GameObject::Create("Radio");
    // Deactivated before the component is added, because on an active object Awake would run at
    // once, before clip and loop are set.
    go->SetActive(false);
    auto* radio = go->AddComponent<AudioSource>();
    radio->clip = "music_menu";
    radio->loop = true;
    go->SetActive(true);
    EXPECT_TRUE(radio->isPlaying()) << "playOnAwake starts it when it becomes active";
    go->SetActive(false);
    // Deactivating the object silences it immediately; no frame is run in between.
    EXPECT_FALSE(radio->isPlaying());
    EXPECT_EQ(AudioSystem::Get()->ActiveVoices(), 0);

    AudioSource* doomed = Source("Doomed", second);
    doomed->PlayOneShot(second);
    Destroy(doomed->gameObject());
    // Destroy waits for the end of the frame. Two frames are only 0.25 seconds, so the 1-second
    // clip cannot have ended by itself.
    Frames(2, kDt);
    EXPECT_EQ(AudioSystem::Get()->ActiveVoices(), 0) << "a destroyed source takes its sounds with it";

    // A name that matches no clip must be harmless by each of the three ways to play: nothing
    // starts and the length reads as 0.
    AudioSource* wrong = Source("Wrong", "no_such_clip");
    wrong->Play();
    wrong->PlayOneShot("also_missing");
    Audio::PlayClipAtPoint("not_here", {});
    EXPECT_FALSE(wrong->isPlaying());
    EXPECT_EQ(wrong->clipLength(), 0.0f);
}

TEST_F(AudioSourceTest, ManyOverlappingSoundsRecycleTheOldestVoices) {
    AudioSource* s = Source("Minigun", second);
    // No frame runs between the calls, so no voice ends by itself, and the last ten one-shots have
    // to take over slots already in use.
    for (int i = 0; i < AudioBackend::kVoices + 10; ++i) s->PlayOneShot(second);
    EXPECT_EQ(AudioSystem::Get()->ActiveVoices(), AudioBackend::kVoices);
    EXPECT_TRUE(s->isPlaying());
}

// A fixture without the null backend, because the test adds its own AudioSystem.
class AudioMixTest : public EngineFixture {};

TEST_F(AudioMixTest, PositionalSoundsFallOffWithDistanceAndPanTowardTheirSide) {
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move hands ownership to the AudioSystem, and usable only as long as that
    // system lives.
    RecordingBackend* rec = backend.get();
    FrameLoop::Instance().AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    GameObject* camera = GameObject::Create("MainCamera");
    camera->AddComponent<AudioListener>();
    camera->transform()->SetEulerAngles({0, 90, 0});  // looking down +X: its right is -Z

    const char* clip = TestClip("test_mix", 1.0f);
    // Slots are filled in the order of the calls, so mixes[0] belongs to Near and mixes[4] to
    // Beyond. Reordering the calls below would break the checks.
    auto place = [&](const char* name, Vec3 at, float blend) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        s->spatialBlend = blend;
        s->minDistance = 1;
        s->maxDistance = 50;
        s->transform()->SetPosition(at);
        s->Play();
        return s;
    };
    place("Near", {0.5f, 0, 0}, 1);
    place("Far", {10, 0, 0}, 1);
    place("Right", {0, 0, -2}, 1);
    place("Flat", {100, 0, 100}, 0);
    place("Beyond", {0, 0, 400}, 1);
    Frames(1, kDt);
    // Gain is the minimum distance over the actual one, held between the two limits. At 0.5 it
    // stays 1, at 10 it is 1 / 10, at 2 it is 1 / 2, and 400 counts as 50.
    EXPECT_NEAR(rec->mixes[0].gain, 1.0f, 1e-5f);
    EXPECT_NEAR(rec->mixes[1].gain, 0.1f, 1e-5f);
    EXPECT_NEAR(rec->mixes[2].gain, 0.5f, 1e-5f);
    EXPECT_NEAR(rec->mixes[2].pan, 1.0f, 1e-4f);
    EXPECT_NEAR(rec->mixes[3].gain, 1.0f, 1e-5f) << "a flat sound ignores distance";
    EXPECT_NEAR(rec->mixes[4].gain, 1.0f / 50, 1e-5f) << "no quieter past the max distance";

    // A moving source is followed.
    GameObject::Find("Far")->transform()->SetPosition({2, 0, 0});
    Frames(1, kDt);
    // The source is now 2 away, so its gain goes from 0.1 to 0.5 without another Play.
    EXPECT_NEAR(rec->mixes[1].gain, 0.5f, 1e-5f);
}
