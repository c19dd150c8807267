#pragma once
// A sound: mono float samples at 44.1 kHz. Clips never change once they are
// in the library (the mixer thread reads them while they play).
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;  // -1 … 1
    int sampleRate = kSampleRate;

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }  // seconds
};

}  // namespace platform
