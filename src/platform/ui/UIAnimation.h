#pragma once
// A small fixed animation of a widget: a pulse (scale), a bob (position
// offset), a fade (widget group alpha), a fill (image fillAmount) or a spin
// (rotation in degrees). It runs from `from` to `to` over `duration`
// seconds of game time, there and back when pingPong, over and over when
// looping. Disabling the component freezes it; Play starts it over.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

enum class UIAnimationType : int { Scale = 0, Position = 1, Alpha = 2, Fill = 3, Rotation = 4 };

class UIAnimation final : public Behaviour {
public:
    UIAnimationType type = UIAnimationType::Scale;
    Vec3 from{1, 1, 1};  // Alpha, Fill and Rotation use x
    Vec3 to{1.2f, 1.2f, 1};
    float duration = 0.5f;  // seconds for one run (there and back when pingPong)
    bool pingPong = true;
    bool loop = false;
    bool playOnEnable = false;
    bool useUnscaledTime = false;

    void Play();  // from the start; Position offsets from where the widget is now
    void Stop();  // where it is
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }

    void OnEnable() override;
    void Update() override;

private:
    void Apply(float t);
    bool playing_ = false;
    float elapsed_ = 0;
    Vec3 basePosition_;
    Vec3 lastWritten_;  // a move by game code while bobbing shifts the base along
};

}  // namespace platform
