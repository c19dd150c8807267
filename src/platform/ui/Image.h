#pragma once
// A rectangle of flat colour or a sprite, tinted by `color`. Filled images
// show only `fillAmount` of themselves (health and loading bars).
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType : int { Simple = 0, Filled = 1 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1 };

class Image final : public Graphic {
public:
    std::string sprite;  // name under assets/ui; empty: flat colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;    // 0: from the left / bottom, 1: from the right / top
    float fillAmount = 1;  // 0 … 1, for Filled images
};

}  // namespace platform
