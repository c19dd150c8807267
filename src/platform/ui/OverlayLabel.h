#pragma once
// Immediate-mode text over every canvas, for this frame only: call Draw from
// Update on each frame it should show (the frame-rate display). The
// rectangle and font size are screen pixels; an unchanged label is not
// shaped again.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

class OverlayLabel {
public:
    static void Draw(const UiRect& rect, std::string_view text, int fontSize, Color color, TextAnchor alignment);
};

}  // namespace platform
