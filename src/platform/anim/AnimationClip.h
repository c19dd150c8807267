#pragma once
// One animation clip of a graph file: a length in seconds, transform tracks on
// the animated object or its children (by relative path), optional number
// tracks on a registered component field, and events at normalized times.
// Clips are read-only once loaded; every Animator that uses a graph shares them.
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace platform {

enum class TrackProperty { Position, Rotation, Scale, Field };

// A key at normalized time t (0 … 1 of the clip); number tracks use value.x.
struct AnimationKey {
    float t = 0;
    Vec3 value{};
};

struct AnimationTrack {
    std::string path;  // "" = the animated object, "Hinge/Wing" = a child below it
    TrackProperty property = TrackProperty::Position;
    std::string component;           // Field tracks: registered component type …
    std::string field;               // … and its number field (e.g. "alpha")
    std::vector<AnimationKey> keys;  // sorted by t

    // Linear between keys, held flat before the first and after the last.
    Vec3 Sample(float t) const;
};

// A call by name on the animated object's components; fires once each time
// playback crosses `time`.
struct AnimationEvent {
    float time = 0;  // normalized
    std::string method;
    Json argument;  // null: the method is called without one
    Json callArgs;  // the JSON argument list, built once at load
};

class AnimationClip {
public:
    std::string name;
    float length = 1;  // seconds at speed 1
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time
};

}  // namespace platform
