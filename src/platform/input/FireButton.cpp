/*
 * Forwards touches to the TouchControls: press and release switch the touch source's fire on and
 * off, while drags go in as look movement scaled by sensitivity; without controls the event is
 * dropped.
 */
#include "platform/input/FireButton.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"

namespace platform {

EMBERLINE_REGISTER(FireButton, TouchWidget) { t.Field("sensitivity", &FireButton::sensitivity); }

void FireButton::Pressed(const PointerEvent&) {
    if (TouchControls* c = Controls()) c->SetFire(InputSource::Touch, true);
}

void FireButton::Dragged(const PointerEvent& e) {
    if (TouchControls* c = Controls()) c->AddFireDrag(LookFromScreen(e.delta) * sensitivity);
}

void FireButton::Released() {
    if (TouchControls* c = Controls()) c->SetFire(InputSource::Touch, false);
}

}  // namespace platform
