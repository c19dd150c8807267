/*
 * Toggles the zoom when the finger goes down; lifting it leaves the zoom as set.
 */
#include "platform/input/ZoomButton.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"

namespace platform {

EMBERLINE_REGISTER(ZoomButton, TouchWidget) {}

void ZoomButton::Pressed(const PointerEvent&) {
    if (TouchControls* c = Controls()) c->ToggleZoom();
}

}  // namespace platform
