/*
 * Registers the fitter's two modes under their field names; no sizing happens here.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

EMBERLINE_REGISTER(ContentSizeFitter, Behaviour) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace platform
