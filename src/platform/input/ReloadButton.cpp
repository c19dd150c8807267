/*
 * Queues one reload when the finger goes down; keeping it there does not repeat the press.
 */
#include "platform/input/ReloadButton.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"

namespace platform {

EMBERLINE_REGISTER(ReloadButton, TouchWidget) {}

void ReloadButton::Pressed(const PointerEvent&) {
    if (TouchControls* c = Controls()) c->PressReload();
}

}  // namespace platform
