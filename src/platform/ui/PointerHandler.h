#pragma once
// Pointer events for widgets that follow a finger (joystick, look pad,
// scroll views, held buttons). A component implements IPointerHandler next
// to its Behaviour base; the pointer that went down on it keeps sending it
// drags and its release, even outside its rectangle. Several fingers are told
// apart by pointerId.
#include "platform/core/Math.h"

namespace platform {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // screen pixels (top-left origin, y down)
    Vec2 delta;          // since the previous event of this pointer
    Vec2 pressPosition;  // where it went down
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
};

}  // namespace platform
