#pragma once
// One text line of the message feed: shown for `hideTime` seconds, then
// faded out, then removed.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
class WidgetGroup;
}  // namespace platform

namespace game {

class GUIMessageCollector : public platform::Behaviour {
public:
    platform::Ref<platform::Text> messageText;
    std::string message;
    float hideTime = 5;
    std::string textMessage;
    platform::Ref<platform::WidgetGroup> canvas;
    float time = 0;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
