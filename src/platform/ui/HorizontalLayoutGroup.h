#pragma once
// Children side by side, left to right in sibling order (shortcut bars, tabs).
#include "platform/ui/LinearLayoutGroup.h"

namespace platform {

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace platform
