#pragma once
// A level's picture on the map and in the level offer: a sprite under
// assets/ui, or a flat "#RRGGBB" colour.
#include <string>

namespace platform {
class Image;
}

namespace game {

void ShowLevelPicture(platform::Image* image, const std::string& picture);

}  // namespace game
