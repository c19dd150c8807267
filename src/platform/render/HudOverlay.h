#pragma once
// Screen-space marks that engine effects draw over the UI each frame: the
// damage-direction arrow, off-screen markers, the film grain. Effects submit
// again every frame (nothing stays stale when an effect goes away); the list
// empties when the next frame begins. Positions are screen pixels, top left.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class HudShape { Arrow, Marker };

struct HudMark {
    HudShape shape = HudShape::Marker;
    Vec2 center{};
    float size = 32;  // pixels
    float angle = 0;  // degrees clockwise from pointing up
    Color color = Color::White();
};

class HudOverlay {
public:
    static HudOverlay& Instance();

    void Add(const HudMark& mark) { marks_.push_back(mark); }
    const std::vector<HudMark>& Marks() const { return marks_; }

    // Film grain over the whole frame this frame (the strongest request wins).
    void RequestFilmGrain(float intensity, float grainSize);
    float filmGrainIntensity() const { return grainIntensity_; }
    float filmGrainSize() const { return grainSize_; }

    void BeginFrame();  // the render system calls it as a frame starts

private:
    HudOverlay() { marks_.reserve(64); }
    std::vector<HudMark> marks_;
    float grainIntensity_ = 0;
    float grainSize_ = 1;
};

}  // namespace platform
