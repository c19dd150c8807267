#include "platform/anim/AnimationClip.h"

namespace platform {

Vec3 AnimationTrack::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().t) return keys.front().value;
    if (t >= keys.back().t) return keys.back().value;
    // Tracks hold a handful of keys: a forward scan beats a binary search here.
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = keys[i];
        if (t <= b.t) {
            const AnimationKey& a = keys[i - 1];
            const float span = b.t - a.t;
            const float f = span > 1e-6f ? (t - a.t) / span : 1.0f;
            return Lerp(a.value, b.value, f);
        }
    }
    return keys.back().value;
}

}  // namespace platform
