/*
 * Ties a control to one pointer from down to up and passes only that finger's events to the
 * subclass hooks.
 */
#include "platform/input/TouchWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"

namespace platform {

EMBERLINE_REGISTER(TouchWidget, Behaviour) {}

TouchControls* TouchWidget::Controls() const {
    // Controls on a parent win while active; otherwise the current ones serve.
    if (TouchControls* own = GetComponentInParent<TouchControls>(); own && own->IsActiveAndEnabled()) return own;
    return TouchControls::Current();
}

void TouchWidget::OnPointerDown(const PointerEvent& e) {
    if (isPressed()) return;  // a second finger on a control that already has one
    pointerId_ = e.pointerId;
    Pressed(e);
}

void TouchWidget::OnDrag(const PointerEvent& e) {
    if (isPressed() && e.pointerId == pointerId_) Dragged(e);
}

void TouchWidget::OnPointerUp(const PointerEvent& e) {
    if (!isPressed() || e.pointerId != pointerId_) return;
    // Cleared first, so isPressed() is already false inside Released.
    pointerId_ = kNoPointer;
    Released();
}

void TouchWidget::OnDisable() {
    if (!isPressed()) return;
    // Otherwise a lift missed while disabled would leave the control refusing new fingers.
    pointerId_ = kNoPointer;
    Released();
}

}  // namespace platform
