/*
 * Turns the finger's position into a movement axis for the Touch source and moves the knob to
 * match. Press and drag run the same calculation from the absolute position, so drag errors do not
 * build up, and release zeroes the axis and puts the knob back.
 */
#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/RectTransform.h"

namespace platform {

EMBERLINE_REGISTER(Joystick, TouchWidget) {
    t.Field("radius", &Joystick::radius).Field("deadZone", &Joystick::deadZone).Field("knob", &Joystick::knob);
}

RectTransform* Joystick::Knob() {
    if (RectTransform* k = knob.Get()) return k;
    GameObject* child = gameObject()->FindChild("Knob");
    return child && child != gameObject() ? child->GetComponent<RectTransform>() : nullptr;
}

void Joystick::Pressed(const PointerEvent& e) { Follow(e.position); }
void Joystick::Dragged(const PointerEvent& e) { Follow(e.position); }

void Joystick::Follow(Vec2 screen) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || radius <= 0) return;
    // The offset from the stick's centre in its own canvas units (y up).
    const Vec2 centre = rect->rect().Center();
    Vec2 offset = rect->ScreenToLocal(screen) - centre;
    const float length = offset.Length();
    if (length > radius) offset = offset * (radius / length);

    // Uses the length before the clamp, so push is 1 beyond the rim.
    const float push = std::min(length / radius, 1.0f);
    const float dz = Clamp(deadZone, 0.0f, 0.99f);
    // With radius 100 and dead zone 0.1, a 55 unit offset gives push 0.55 and an axis length of
    // (0.55 - 0.1) / 0.9 = 0.5. A zero offset takes the first branch, avoiding division by zero.
    axis_ = push <= dz ? Vec2{} : offset * ((push - dz) / (1 - dz) / (push * radius));

    if (RectTransform* k = Knob()) {
        // Saved once, before the first move, since afterwards the knob is no longer at home.
        if (!knobHomeKnown_) {
            knobHome_ = k->transform()->localPosition();
            knobHomeKnown_ = true;
        }
        // The knob's own centre goes under the finger, whatever its pivot.
        const Vec2 knobCentre = k->rect().Center();
        k->transform()->SetLocalPosition(
            {centre.x + offset.x - knobCentre.x, centre.y + offset.y - knobCentre.y, knobHome_.z});
    }
    if (TouchControls* c = Controls()) c->SetMove(InputSource::Touch, axis_);
}

void Joystick::Released() {
    axis_ = {};
    if (RectTransform* k = Knob(); k && knobHomeKnown_) k->transform()->SetLocalPosition(knobHome_);
    if (TouchControls* c = Controls()) c->SetMove(InputSource::Touch, {});
}

}  // namespace platform
