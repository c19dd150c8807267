#pragma once
// Children stacked top to bottom in sibling order (list rows, message feeds).
#include "platform/ui/LinearLayoutGroup.h"

namespace platform {

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace platform
