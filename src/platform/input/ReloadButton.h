#pragma once
// The reload button: a tap is one reload press (reloadPressed for one frame).
// It acts when the finger goes down, as players expect of game buttons.
#include "platform/input/TouchWidget.h"

namespace platform {

class ReloadButton final : public TouchWidget {
private:
    void Pressed(const PointerEvent& e) override;
};

}  // namespace platform
