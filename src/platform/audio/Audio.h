#pragma once
// Sounds that belong to no object: a one-shot at a point in the world, or flat.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

class Audio {
public:
    // Plays the clip once at `position`, fully positional; unknown names are logged once.
    static void PlayClipAtPoint(std::string_view clipName, Vec3 position, float volume = 1);
    // Plays the clip once, the same everywhere (interface sounds such as clicks).
    static void PlayFlat(std::string_view clipName, float volume = 1);
    // Seconds of a clip at pitch 1 (0 when there is no such clip), e.g. to wait for a sound.
    static float ClipLength(std::string_view clipName);

private:
    static void Start(std::string_view clipName, Vec3 position, float volume, float spatialBlend);
};

}  // namespace platform
