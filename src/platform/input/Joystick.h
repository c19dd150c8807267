#pragma once
// The movement stick: a finger anywhere on it pushes the stick from its
// centre; the knob (a child) follows the finger up to `radius`. Inside the
// dead zone the stick reads zero, and from there to the rim it grows to one,
// so a small wobble of the thumb never walks the player. Lifting the finger
// (or hiding the stick) lets it spring back to zero.
#include "platform/core/Ref.h"
#include "platform/input/TouchWidget.h"

namespace platform {

class RectTransform;

class Joystick final : public TouchWidget {
public:
    float radius = 100;       // canvas units from the centre to the rim
    float deadZone = 0.1f;    // fraction of the radius that reads as zero
    Ref<RectTransform> knob;  // null: the child named "Knob", if any

    Vec2 axis() const { return axis_; }  // what the stick reads now (x right, y up, length ≤ 1)

private:
    void Pressed(const PointerEvent& e) override;
    void Dragged(const PointerEvent& e) override;
    void Released() override;
    void Follow(Vec2 screen);
    RectTransform* Knob();

    Vec2 axis_;
    Vec3 knobHome_;
    bool knobHomeKnown_ = false;
};

}  // namespace platform
