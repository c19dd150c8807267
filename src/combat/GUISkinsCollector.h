#pragma once
// One row of the skins window: the skin's picture and name, its parts as
// collected / needed, the damage it adds, and the use button, which puts the
// skin on once it is collected.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class SkinManager;

class GUISkinsCollector : public platform::Behaviour {
public:
    platform::Ref<platform::Image> iconImage;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Button> useButton;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::Text> damageText;
    platform::Ref<platform::Text> buttonText;
    int weaponIndex = 0;
    int skinIndex = 0;
    platform::Ref<SkinManager> skinManager;

    void Start() override;
    void LateUpdate() override;

private:
    void ShowParts(int collected, int needed);
    int shownParts_ = -1;  // the parts text is rewritten when the count changes
};

}  // namespace game
