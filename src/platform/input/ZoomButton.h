#pragma once
// The aim button: each tap switches the zoom on or off.
// It acts when the finger goes down, as players expect of game buttons.
#include "platform/input/TouchWidget.h"

namespace platform {

class ZoomButton final : public TouchWidget {
private:
    void Pressed(const PointerEvent& e) override;
};

}  // namespace platform
