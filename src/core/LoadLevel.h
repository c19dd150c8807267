#pragma once
// A way between levels: the exit trigger of every combat hall leads back to
// the base, and the base's "/LoadLevels/LoadLevelShop" serves the map's enter
// buttons. Going through fades the screen to black over two seconds,
// switches the level, and fades back over two more; the player stands still
// while it is dark. The exit of a hall is closed while a wave runs.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
class FirstPersonController;
class WidgetGroup;
}  // namespace platform

namespace game {

class TutorialManager;

class GameplayManager;

class LoadLevel : public platform::Behaviour {
public:
    int levelIndex = 0;                                // where this way leads
    std::vector<std::string> sounds;                   // one plays at random when a fade starts
    platform::Ref<platform::WidgetGroup> blackScreen;  // the object "BlackScreen"
    bool needShowScreen = false;                       // fading to black
    bool needHideScreen = false;                       // fading back
    platform::Ref<platform::AudioSource> mainAudioSource;
    platform::Ref<platform::FirstPersonController> playerController;
    platform::Ref<GameplayManager> gameManager;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    void SetLevelIndex(int index);
    void StartLoading();

private:
    void Movement(bool on);
    platform::Ref<TutorialManager> tutorialManager_;
};

}  // namespace game
