/*
 * Collects one frame's input events, and beside them the held state of keys and mouse buttons,
 * which outlives the frame until a release or Reset.
 */
#include "platform/core/InputEvents.h"

namespace platform {

InputEvents& InputEvents::Instance() {
    static InputEvents instance;
    return instance;
}

void InputEvents::AddKey(const KeyEvent& e) {
    keys_.push_back(e);
    // The event is queued even for None; only the held table, sized by Count, needs the range
    // check.
    if (e.key != Key::None && e.key < Key::Count) keyDown_[static_cast<int>(e.key)] = e.down;
}

void InputEvents::SetMouseButton(int button, bool down) {
    if (button >= 0 && button < 3) mouseDown_[button] = down;
}

void InputEvents::EndFrame() {
    pointers_.clear();
    keys_.clear();
    mouseDelta_ = {};
}

void InputEvents::Reset() {
    EndFrame();
    for (bool& k : keyDown_) k = false;
    for (bool& m : mouseDown_) m = false;
    gamepad_ = {};
}

}  // namespace platform
