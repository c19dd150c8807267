#pragma once
// The fire button: fire is held while a finger is on it, and dragging that
// finger also turns the view (players aim and shoot with one thumb).
#include "platform/input/TouchWidget.h"

namespace platform {

class FireButton final : public TouchWidget {
public:
    float sensitivity = 1;  // look units per screen pixel of drag

private:
    void Pressed(const PointerEvent& e) override;
    void Dragged(const PointerEvent& e) override;
    void Released() override;
};

}  // namespace platform
