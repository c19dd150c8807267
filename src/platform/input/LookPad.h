#pragma once
// The area that turns the view: a finger dragged across it looks around, by
// `sensitivity` look units per screen pixel.
#include "platform/input/TouchWidget.h"

namespace platform {

class LookPad final : public TouchWidget {
public:
    float sensitivity = 1;

private:
    void Dragged(const PointerEvent& e) override;
};

}  // namespace platform
