/*
 * The built-in sounds are generated in code, and these tests check their samples directly, without
 * an audio device. Find hands out a shared clip by name, while Synthesize builds a fresh one, so
 * comparing the two shows that generation is repeatable. The other checks cover loudness, loop
 * seams, refused additions and several threads asking for the same clips while a background
 * warm-up is running.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include "platform/audio/AudioClips.h"

using namespace platform;

TEST(AudioClipsTest, EveryNamedSoundIsSynthesizedAudibleAndTheSameEveryRun) {
    const char* required[] = {"shot_pistol",   "shot_rifle",    "shot_shotgun",  "shot_minigun",  "flame_loop",
                              "rocket_launch", "explosion",     "reload",        "empty_click",   "melee_swing",
                              "melee_hit",     "zombie_moan",   "zombie_attack", "zombie_death",  "footstep",
                              "dirt_throw",    "geiger_click",  "geiger_loop_0", "geiger_loop_1", "geiger_loop_2",
                              "pickup_money",  "pickup_medkit", "plank_nail",    "plank_break",   "door_open",
                              "button_click",  "music_menu",    "music_game",    "flashbang",     "flash_ring"};
    const auto& names = AudioClips::BuiltInNames();
    // A lower bound, so more built-in sounds can be added without touching this list.
    EXPECT_GE(names.size(), std::size(required));
    for (const char* name : required) {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
        const AudioClip* clip = AudioClips::Find(name);
        ASSERT_NE(clip, nullptr);
        ASSERT_FALSE(clip->samples.empty());
        EXPECT_EQ(clip->sampleRate, 44100);
        // Summed in double, because a float total loses precision over tens of thousands of small
        // squares.
        double energy = 0;
        float peak = 0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s));
            energy += static_cast<double>(s) * s;
            peak = std::max(peak, std::fabs(s));
        }
        // Root mean square of the whole clip: a steady level of 0.02 passes, while one short tick
        // in a long silence may not.
        EXPECT_GT(std::sqrt(energy / clip->samples.size()), 0.01) << "audible";
        EXPECT_LE(peak, 1.0f) << "never clips";
        EXPECT_EQ(AudioClips::Synthesize(name).samples, clip->samples) << "deterministic";
    }
    EXPECT_GT(AudioClips::Find("music_menu")->length(), 4.0f) << "music is a loop, not a blip";
    // The Geiger loops click faster the nearer the band.
    auto clicks = [](const char* name) {
        // Counts a sample above 0.3 whose predecessor was at or below 0.05, so the tail of a click
        // is not counted again. The samples 0, 0.4, 0.2, 0.01, 0.5 give 2, while 0, 0.1, 0.4 gives
        // 0, because the rise is not sudden.
        int n = 0;
        bool loud = false;
        for (float s : AudioClips::Find(name)->samples) {
            if (!loud && std::fabs(s) > 0.3f) ++n;
            loud = std::fabs(s) > 0.05f;
        }
        return n;
    };
    EXPECT_LT(clicks("geiger_loop_0"), clicks("geiger_loop_1"));
    EXPECT_LT(clicks("geiger_loop_1"), clicks("geiger_loop_2"));
    EXPECT_EQ(AudioClips::Find("no_such_sound"), nullptr);
}

TEST(AudioClipsTest, LoopedClipsJoinWithoutAJumpAndNamesAreNeverReplaced) {
    for (const char* name : {"flame_loop", "music_menu", "music_game"}) {
        const auto& s = AudioClips::Find(name)->samples;
        // In a loop the last sample is followed by the first, so a large difference between them
        // would be heard as a click on each pass.
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.1f) << name;
    }
    AudioClip impostor;
    impostor.name = "explosion";
    impostor.samples.assign(10, 0.0f);
    // Had the ten silent samples replaced the real sound, the size check below would see exactly
    // 10.
    EXPECT_FALSE(AudioClips::Add(impostor));
    EXPECT_GT(AudioClips::Find("explosion")->samples.size(), 10u);
    AudioClip empty;
    EXPECT_FALSE(AudioClips::Add(empty)) << "a clip needs a name";
}

// The warm-up worker and the game's own thread ask for the same clips at the
// same time: each clip is made once, everyone gets that one, whole.
TEST(AudioClipsTest, ClipsAskedForFromSeveralThreadsAreMadeOnceAndHandedOverWhole) {
    AudioClips::WarmUpInBackground();
    const auto& names = AudioClips::BuiltInNames();
    // Each thread appends to its own list, so no lock is needed. The outer vector has its full
    // size before the threads start and does not move.
    std::vector<std::vector<const AudioClip*>> seen(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            // Each thread walks the names from another end.
            for (size_t i = 0; i < names.size(); ++i) {
                // Even threads walk forwards and odd ones backwards, each shifted by 7 per thread.
                // With 30 names, thread 1 starts at k = 29 and asks for index (29 + 7) % 30 = 6.
                const size_t k = (t % 2 == 0) ? i : names.size() - 1 - i;
                const AudioClip* clip = AudioClips::Find(names[(k + t * 7) % names.size()]);
                seen[t].push_back(clip);
            }
        });
    for (std::thread& t : threads) t.join();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(AudioClips::IsSynthesized(name));
        const AudioClip* clip = AudioClips::Find(name);
        // The same address in all four lists means no thread was given a clip of its own.
        for (const auto& list : seen) EXPECT_NE(std::find(list.begin(), list.end(), clip), list.end());
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->samples, AudioClips::Synthesize(name).samples);
    }
    EXPECT_FALSE(AudioClips::IsSynthesized("no_such_sound"));
}
