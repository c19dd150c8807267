/*
 * Registers the row layout, which adds no fields to LinearLayoutGroup's.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

EMBERLINE_REGISTER(HorizontalLayoutGroup, LinearLayoutGroup) {}

}  // namespace platform
