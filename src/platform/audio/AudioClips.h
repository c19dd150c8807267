#pragma once
// The game's sound library. Every clip the game names is synthesized at
// start-up from a fixed recipe (no sound files ship with the game), the same
// samples on every run. More clips can be added under new names.
//
//   const AudioClip* shot = AudioClips::Find("shot_pistol");
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioClips {
public:
    // The clip of that name (synthesizing the built-in set on first use), or null.
    static const AudioClip* Find(std::string_view name);
    // Adds a clip; false (and nothing changes) when the name is taken.
    static bool Add(AudioClip clip);
    // Synthesizes the built-in set now (start-up), unless that happened already.
    static void SynthesizeBuiltIns();
    // The names of the built-in recipes, in a fixed order.
    static const std::vector<std::string>& BuiltInNames();
    // One built-in clip made afresh (tests compare runs); empty samples for an unknown name.
    static AudioClip Synthesize(std::string_view name);
    // Every clip in the library, sorted by name.
    static std::vector<const AudioClip*> All();
};

}  // namespace platform
