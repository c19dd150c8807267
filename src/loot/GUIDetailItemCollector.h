#pragma once
// One row of the car-parts window: the part's icon and name, its pieces as
// "collected/needed", and a check mark on the done background once complete.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class CarManager;

class GUIDetailItemCollector : public platform::Behaviour {
public:
    platform::Ref<platform::Image> iconImage;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> countText;
    platform::Ref<platform::Image> doneImage;  // the check mark
    platform::Ref<platform::Image> background;
    std::string normalBackground;  // sprites of the background
    std::string doneBackground;
    int detailIndex = 0;  // set by the list
    platform::Ref<CarManager> carManager;

    void Start() override;
    void OnEnable() override;

    void Refresh();
};

}  // namespace game
