/*
 * Queues a jump when the finger goes down; with no controls found, the tap does nothing.
 */
#include "platform/input/JumpButton.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"

namespace platform {

EMBERLINE_REGISTER(JumpButton, TouchWidget) {}

void JumpButton::Pressed(const PointerEvent&) {
    if (TouchControls* c = Controls()) c->PressJump();
}

}  // namespace platform
