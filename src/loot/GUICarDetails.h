#pragma once
// The car-parts window's list: one row per part not yet installed, and the
// install button, usable while some part is complete and not installed.
// Rebuilt whenever the window is shown and after every install.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class CarManager;

class GUICarDetails : public platform::Behaviour {
public:
    platform::Ref<platform::Text> headerText;
    platform::Ref<platform::Button> instalButton;
    platform::Ref<platform::Transform> content;      // the rows' container
    platform::Ref<platform::GameObject> detailItem;  // row template (GUIDetailItemCollector)
    platform::Ref<CarManager> carManager;

    void Start() override;
    void OnEnable() override;

    void Rebuild();
};

}  // namespace game
