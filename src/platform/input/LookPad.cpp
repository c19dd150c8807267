/*
 * Adds each drag of the finger, flipped to y up and scaled by sensitivity, to the queued look.
 */
#include "platform/input/LookPad.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"

namespace platform {

EMBERLINE_REGISTER(LookPad, TouchWidget) { t.Field("sensitivity", &LookPad::sensitivity); }

void LookPad::Dragged(const PointerEvent& e) {
    if (TouchControls* c = Controls()) c->AddLook(LookFromScreen(e.delta) * sensitivity);
}

}  // namespace platform
