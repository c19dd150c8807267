#pragma once
// A text that fades in where it was placed, flies into a named target text
// while fading out, and removes itself. Flying into the tutorial message,
// it becomes that message's text.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class FlyText : public platform::Behaviour {
public:
    std::string objectName;
    bool needAlpha = true;
    bool textFly = false;
    bool textAppears = false;
    float delta = 4;
    platform::Ref<platform::GameObject> flyToText;
    platform::Ref<platform::Text> tutorialMessage;

    void Start() override;
    void Update() override;

private:
    platform::Routine Sequence();
};

}  // namespace game
