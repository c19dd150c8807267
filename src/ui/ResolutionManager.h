#pragma once
// The render-size divisors of the quality indices: 0 renders at half the
// display resolution, 1 at two thirds, 2 at full. The display resolution is
// captured once, at first use.
#include <array>

namespace game {

class ResolutionManager {
public:
    static int currentResolutionWidth();
    static int currentResolutionHeight();
    static constexpr std::array<float, 3> resolutionF{2.0f, 1.5f, 1.0f};
    static void Reset();  // tests: capture again

private:
    static void Capture();
    static inline bool captured_ = false;
    static inline int width_ = 0;
    static inline int height_ = 0;
};

}  // namespace game
