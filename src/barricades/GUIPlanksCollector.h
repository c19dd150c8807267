#pragma once
// One row of the plank shop: the kind's icon, name, strength and price, a
// buy button for a kind not owned (active with enough money) and a use
// button for an owned one (active unless it is the kind in use).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class GameplayManager;
class PlankManager;

class GUIPlanksCollector : public platform::Behaviour {
public:
    platform::Ref<platform::Image> iconImage;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> healthText;       // the strength of one plank of the kind
    platform::Ref<platform::Button> upgradeButton;  // buys
    platform::Ref<platform::Button> useButton;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::Text> buyText;  // the buttons' labels
    platform::Ref<platform::Text> useText;
    int plankID = 0;
    platform::Ref<PlankManager> plankManager;
    platform::Ref<GameplayManager> gameManager;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
