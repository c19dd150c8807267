/*
 * Registers the type with LinearLayoutGroup as its base and adds no properties.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

EMBERLINE_REGISTER(VerticalLayoutGroup, LinearLayoutGroup) {}

}  // namespace platform
