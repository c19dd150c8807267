#pragma once
// The game's sound library. Every clip the game names is synthesized from a
// fixed recipe (no sound files ship with the game), the same samples on every
// run. A clip is made the first time it is asked for, or earlier by the
// warm-up worker that InstallAudio starts, so start-up never waits for the
// whole set. More clips can be added under new names. Safe to call from any
// thread; a clip never changes once it is handed out.
//
//   const AudioClip* shot = AudioClips::Find("shot_pistol");
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioClips {
public:
    // The clip of that name (synthesized now if nobody made it yet), or null.
    static const AudioClip* Find(std::string_view name);
    // Adds a clip; false (and nothing changes) when the name is taken.
    static bool Add(AudioClip clip);
    // Synthesizes every built-in clip still missing, on this thread.
    static void SynthesizeBuiltIns();
    // Starts one worker that synthesizes the built-in clips not made yet, the
    // music first (the menu plays it at once); once per process, joined at exit.
    static void WarmUpInBackground();
    // Whether the built-in clip of that name is made already (tests, the console).
    static bool IsSynthesized(std::string_view name);
    // The names of the built-in recipes, in a fixed order.
    static const std::vector<std::string>& BuiltInNames();
    // One built-in clip made afresh (tests compare runs); empty samples for an unknown name.
    static AudioClip Synthesize(std::string_view name);
    // Every clip in the library, sorted by name (making the built-ins still missing).
    static std::vector<const AudioClip*> All();
};

}  // namespace platform
