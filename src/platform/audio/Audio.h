#pragma once
// Sounds that belong to no object: a one-shot at a point in the world.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

class Audio {
public:
    // Plays the clip once at `position`, fully positional; unknown names are logged once.
    static void PlayClipAtPoint(std::string_view clipName, Vec3 position, float volume = 1);
    // Seconds of a clip at pitch 1 (0 when there is no such clip), e.g. to wait for a sound.
    static float ClipLength(std::string_view clipName);
};

}  // namespace platform
