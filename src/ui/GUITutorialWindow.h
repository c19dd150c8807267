#pragma once
// The tutorial message window: its OK button, or 30 seconds of game time
// without one, closes it and tells the tutorial director to go on. Closing
// leaves the window up; the next stage hides it or writes its new text.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}

namespace game {

class TutorialManager;

class GUITutorialWindow : public platform::Behaviour {
public:
    static constexpr float kAutoCloseSeconds = 30;

    platform::Ref<platform::Button> okButton;
    bool isShow = false;  // the window counts as shown
    float time = 0;       // game time at which it was shown
    platform::Ref<TutorialManager> tutorialManager;

    void ShowWindow();  // the window has just come up
    void Update() override;
    void CloseWindow();
};

}  // namespace game
