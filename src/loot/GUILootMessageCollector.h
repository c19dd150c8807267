#pragma once
// One pickup line of the feed: an icon and a short text, shown for 2 s and
// then faded out over about a second.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Text;
class WidgetGroup;
}  // namespace platform

namespace game {

class GUILootMessageCollector : public platform::Behaviour {
public:
    platform::Ref<platform::Image> lootIcon;
    platform::Ref<platform::Text> lootText;
    std::string lootCount;  // the text to show
    std::string lootImage;  // the sprite to show
    platform::Ref<platform::WidgetGroup> canvas;
    float time = 0;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
