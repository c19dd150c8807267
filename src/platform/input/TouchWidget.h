#pragma once
// Base of the on-screen controls. A control follows the one finger that went
// down on it; other fingers on it are ignored until that one lifts, so the
// stick and the look pad can each have their own finger. Switching the
// control off (its HUD group hidden) lets go of the finger. Each control feeds
// the TouchControls of its canvas (or the scene's current one).
#include "platform/core/Behaviour.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class TouchControls;

class TouchWidget : public Behaviour, public IPointerHandler {
public:
    bool isPressed() const { return pointerId_ != kNoPointer; }
    int pointerId() const { return pointerId_; }  // the finger it follows (meaningless when not pressed)

    void OnPointerDown(const PointerEvent& e) final;
    void OnDrag(const PointerEvent& e) final;
    void OnPointerUp(const PointerEvent& e) final;
    void OnDisable() final;

protected:
    TouchWidget() = default;
    TouchControls* Controls() const;
    // Drag deltas come in screen pixels with y down; the controls want y up.
    static Vec2 LookFromScreen(Vec2 screenDelta) { return {screenDelta.x, -screenDelta.y}; }

    virtual void Pressed(const PointerEvent& /*e*/) {}
    virtual void Dragged(const PointerEvent& /*e*/) {}
    virtual void Released() {}  // the finger lifted, or the control was switched off

private:
    static constexpr int kNoPointer = -1000000;
    int pointerId_ = kNoPointer;
};

}  // namespace platform
