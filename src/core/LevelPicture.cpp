/*
 * Parses a seven-character "#RRGGBB" string into an opaque colour and treats any other string as a
 * sprite name.
 */
#include "core/LevelPicture.h"

#include <cstdlib>

#include "platform/ui/Image.h"

namespace game {

void ShowLevelPicture(platform::Image* image, const std::string& picture) {
    if (!image) return;
    if (picture.size() == 7 && picture[0] == '#') {
        char* end = nullptr;
        const unsigned long rgb = std::strtoul(picture.c_str() + 1, &end, 16);
        // Requires all six digits to parse: "#12GG00" stops at G and falls through as a sprite
        // name.
        if (end && *end == '\0') {
            image->sprite.clear();
            image->color = {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
            return;
        }
    }
    // White clears the tint of an earlier flat colour.
    image->sprite = picture;
    image->color = {1, 1, 1, 1};
}

}  // namespace game
