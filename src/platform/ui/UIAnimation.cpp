/*
 * Drives one property of a widget from `from` to `to` over time. Play rewinds the clock and writes
 * the first value at once; Update then turns the elapsed time into a phase from 0 to 1, and Apply
 * writes the mixed value to whatever the type selects. A position animation also tracks its last
 * write, so that it adds to moves made elsewhere instead of overwriting them.
 */
#include "platform/ui/UIAnimation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetGroup.h"

namespace platform {

void UIAnimation::Play() {
    basePosition_ = lastWritten_ = transform()->localPosition();
    elapsed_ = 0;
    playing_ = true;
    Apply(0);
}

void UIAnimation::Stop() { playing_ = false; }

// Without playOnEnable the clock and playing flag stay as they were, so a run frozen by disabling
// goes on.
void UIAnimation::OnEnable() {
    if (playOnEnable) Play();
}

void UIAnimation::Update() {
    if (!playing_) return;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The floor keeps a zero or negative duration from dividing by zero.
    const float d = duration > 1e-4f ? duration : 1e-4f;
    float phase = elapsed_ / d;
    if (phase >= 1) {
        if (loop) {
            // Keeps the overshoot: a phase of 1.3 goes on at 0.3, so a long frame doesn't slow the
            // loop.
            phase -= std::floor(phase);
        } else {
            playing_ = false;
            phase = 1;
        }
    }
    // Triangle wave: phase 0.25 gives 0.5, 0.5 gives 1 and 1 gives 0, so a single pingPong run
    // ends on `from`.
    Apply(pingPong ? 1 - std::fabs(2 * phase - 1) : phase);
}

void UIAnimation::Apply(float t) {
    const Vec3 v = Lerp(from, to, t);
    switch (type) {
        case UIAnimationType::Scale: transform()->SetLocalScale(v); break;
        case UIAnimationType::Position: {
            const Vec3 now = transform()->localPosition();
            // With base 10 and last write 13, a move to 18 by other code shifts the base to 15.
            if (!(now == lastWritten_)) basePosition_ += now - lastWritten_;
            lastWritten_ = basePosition_ + v;
            transform()->SetLocalPosition(lastWritten_);
            break;
        }
        case UIAnimationType::Alpha:
            if (auto* g = GetComponent<WidgetGroup>()) g->SetAlpha(v.x);
            break;
        case UIAnimationType::Fill:
            if (auto* i = GetComponent<Image>()) i->fillAmount = Clamp01(v.x);
            break;
        case UIAnimationType::Rotation: transform()->SetLocalEulerAngles({0, 0, v.x}); break;
    }
}

EMBERLINE_REGISTER(UIAnimation, Behaviour) {
    t.Field("type", &UIAnimation::type)
        .Field("from", &UIAnimation::from)
        .Field("to", &UIAnimation::to)
        .Field("duration", &UIAnimation::duration)
        .Field("pingPong", &UIAnimation::pingPong)
        .Field("loop", &UIAnimation::loop)
        .Field("playOnEnable", &UIAnimation::playOnEnable)
        .Field("useUnscaledTime", &UIAnimation::useUnscaledTime)
        .Method("Play", &UIAnimation::Play)
        .Method("Stop", &UIAnimation::Stop);
}

}  // namespace platform
