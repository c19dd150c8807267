/*
 * Makes the colour and raycast flag common to drawable UI components available as registered
 * fields.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

EMBERLINE_REGISTER(Graphic, Behaviour) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace platform
