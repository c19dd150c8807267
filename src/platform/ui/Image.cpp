/*
 * Registers the sprite and fill settings as fields, on top of what the Graphic base registers.
 */
#include "platform/ui/Image.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

EMBERLINE_REGISTER(Image, Graphic) {
    t.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount);
}

}  // namespace platform
