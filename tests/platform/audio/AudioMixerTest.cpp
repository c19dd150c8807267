/*
 * The mixer is tested by itself first: voices are started in numbered slots, mixed into an
 * interleaved stereo buffer, and single frames are compared with values worked out by hand. The
 * SDL tests then install the whole audio system on top, choosing the driver through environment
 * variables that must be set before the device opens. One asks for a driver that does not exist
 * and expects the silent fallback, the other reads back what the disk driver wrote.
 */
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
AudioClip Ramp(size_t n) {  // 0, 1, 2, … scaled down: positions are easy to read back
    AudioClip c;
    c.name = "ramp";
    for (size_t i = 0; i < n; ++i) c.samples.push_back(static_cast<float>(i) / 1000.0f);
    return c;
}
}  // namespace

TEST(AudioMixerTest, VoicesStepAtTheirPitchPanAndStopOrWrapAtTheEnd) {
    AudioMixer mixer(44100);
    const AudioClip ramp = Ramp(100);
    // Two floats per frame, left then right, so frame f is at out[2 * f] and out[2 * f + 1].
    std::vector<float> out(2 * 40);

    // Centre pan at gain 1: both sides carry the sample (constant-power pan is 1 in each at the centre).
    mixer.Start(0, ramp, 0, false, {1, 0, 1});
    mixer.Mix(out.data(), 40);
    // Pitch 1 reads sample 10 in frame 10, and the ramp holds 10 / 1000 there.
    EXPECT_NEAR(out[2 * 10], 0.010f, 1e-6f);
    EXPECT_NEAR(out[2 * 10 + 1], 0.010f, 1e-6f);

    // Pitch 2 takes every other sample and runs out after 50 frames of a 100-sample clip.
    mixer.Start(0, ramp, 0, false, {1, 1, 2});
    mixer.Mix(out.data(), 40);
    EXPECT_NEAR(out[2 * 10], 0.0f, 1e-6f) << "hard right: nothing on the left";
    // Frame 10 at pitch 2 reads sample 20, which is 0.020. Constant-power pan gives a side √2 when
    // it carries the whole sound.
    EXPECT_NEAR(out[2 * 10 + 1], 0.020f * 1.41421356f, 1e-5f);
    // The first buffer used 80 of the 100 samples. The 20 left last 10 frames, so frame 15 lies
    // past the end.
    mixer.Mix(out.data(), 40);
    EXPECT_FALSE(mixer.IsActive(0));
    EXPECT_EQ(out[2 * 15 + 1], 0.0f) << "silence after the end";

    // A loop wraps around to the start.
    mixer.Start(1, ramp, 0, true, {1, 0, 1});
    for (int i = 0; i < 3; ++i) mixer.Mix(out.data(), 40);  // the last buffer covers samples 80 … 99, 0 … 19
    EXPECT_TRUE(mixer.IsActive(1));
    // Frame 20 of this buffer is sample 0 again, so frame 30 reads sample 10.
    EXPECT_NEAR(out[2 * 30], 0.010f, 1e-5f);

    // Loud voices together are clipped, never wrapped.
    AudioClip loud;
    loud.samples.assign(100, 0.9f);
    // The loop is stopped so that only the two loud voices add up: 0.9 + 0.9 = 1.8, which is
    // limited to 1.
    mixer.Stop(1);
    mixer.Start(2, loud, 0, false, {1, 0, 1});
    mixer.Start(3, loud, 0, false, {1, 0, 1});
    mixer.Mix(out.data(), 40);
    EXPECT_EQ(out[10], 1.0f);
}

TEST(AudioMixerTest, PausedVoicesHoldTheirPlaceAndGainChangesRampWithoutAJump) {
    AudioMixer mixer(44100);
    AudioClip flat;
    flat.samples.assign(1000, 0.5f);
    std::vector<float> out(2 * 100);
    mixer.Start(0, flat, 0, false, {1, 0, 1});
    mixer.Pause(0, true);
    mixer.Mix(out.data(), 100);
    EXPECT_EQ(out[0], 0.0f);
    mixer.Pause(0, false);
    mixer.SetMix(0, {0, 0, 1});
    mixer.Mix(out.data(), 100);
    EXPECT_NEAR(out[0], 0.5f, 1e-6f) << "starts from the old gain …";
    EXPECT_LT(out[2 * 99], 0.01f) << "… and ramps down to the new one over the buffer";
    // A straight ramp from gain 1 to 0 leaves about half at frame 50, or 0.25, and about 0.005 at
    // frame 99. A sudden switch to the new gain would fail here.
    EXPECT_GT(out[2 * 50], 0.2f);
}

class SdlAudioTest : public EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();  // closes the device before the environment goes back
        // The environment belongs to the whole process, so a variable left set would choose the
        // driver for later tests too.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

TEST_F(SdlAudioTest, AMissingDeviceFallsBackToTheNullBackendWithALogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    InstallAudio(true);
    // The sink writes to a local vector by reference, so the previous one goes back before that
    // vector is destroyed.
    Log::SetSink(previous);
    ASSERT_NE(AudioSystem::Get(), nullptr);
    EXPECT_STREQ(AudioSystem::Get()->backend().Name(), "null");
    bool said = false;
    for (const auto& l : lines) said = said || l.find("continuing silent") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(SdlAudioTest, TheDeviceHearsWhatASourcePlays) {
    // SDL's disk driver writes the mixed stream to a file in real time.
    const std::string file = std::string(EMBERLINE_TEST_TMP) + "/sdl_disk_audio.raw";
    // Sound left in the file by an earlier run would make this test pass without anything being
    // played.
    std::remove(file.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    InstallAudio(true);
    if (std::string(AudioSystem::Get()->backend().Name()) != "sdl")
        GTEST_SKIP() << "SDL's disk driver is not available";

    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = "music_menu";
    source->loop = true;
    source->Play();
    bool heard = false;
    // The driver writes in real time, so the wait is measured on a steady clock; running game
    // frames quickly would not bring the data sooner.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!heard && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Opened anew on each pass and read from the start as raw floats. If the writer has only
        // got part of a float into the file, the read fails and the next pass tries again.
        std::ifstream in(file, std::ios::binary);
        float v;
        while (in.read(reinterpret_cast<char*>(&v), sizeof v))
            if (std::fabs(v) > 1e-3f) {
                heard = true;
                break;
            }
    }
    EXPECT_TRUE(heard) << "the mixed stream stayed silent";
    source->Stop();
}
