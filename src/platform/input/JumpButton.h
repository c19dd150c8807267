#pragma once
// The jump button: a tap is one jump press (jumpPressed for one frame).
// It acts when the finger goes down, as players expect of game buttons.
#include "platform/input/TouchWidget.h"

namespace platform {

class JumpButton final : public TouchWidget {
private:
    void Pressed(const PointerEvent& e) override;
};

}  // namespace platform
