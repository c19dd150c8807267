#pragma once
// Sizes its rectangle to what it holds: the layout group's children or the
// text on the same object. A list's content grows with its rows this way,
// and the scroll view scrolls over the overflow.
#include "platform/core/Behaviour.h"

namespace platform {

enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };  // MinSize fits like PreferredSize

class ContentSizeFitter final : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;
};

}  // namespace platform
