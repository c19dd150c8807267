#pragma once
// One tile of the level map: the hall's picture, name, map number, difficulty
// badge and price, the car part that belongs to it, and either a buy button
// (a closed level) or an enter button (an open one). Entering closes the map
// and fades into the level through the base's map way.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class TutorialManager;

class CarManager;
class GameplayManager;
class GUIManager;
class LoadLevel;

class GUILevelItemCollector : public platform::Behaviour {
public:
    int levelIndex = 0;  // set by the map
    platform::Ref<platform::Image> levelImage;
    platform::Ref<platform::Image> lockImage;
    platform::Ref<platform::Image> complexityImage;
    std::vector<std::string> complexity;  // badges for serials 1 … 5, 6 … 10, 11 … 15
    platform::Ref<platform::Text> levelNameText;
    platform::Ref<platform::Text> levelNumberText;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::Text> enterText;
    platform::Ref<platform::Button> enterButton;
    platform::Ref<platform::Button> buyButton;
    platform::Ref<platform::Image> iconImage;  // the car part's icon
    platform::Ref<platform::Text> countText;   // pieces collected / needed
    platform::Ref<platform::Image> doneImage;  // the part is complete
    platform::Ref<platform::Text> noDetails;   // the level has no part
    platform::Ref<LoadLevel> loadLevel;        // "/LoadLevels/LoadLevelShop"
    platform::Ref<GameplayManager> gameManager;
    platform::Ref<GUIManager> guiManager;
    platform::Ref<CarManager> carManager;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    void Refresh();
    void Buy();
    void Enter();
    bool IsOpen() const;

private:
    void ShowCarPart(int serial);
    platform::Ref<TutorialManager> tutorialManager_;
};

}  // namespace game
