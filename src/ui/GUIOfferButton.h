#pragma once
// The countdown label of the level-sale button: the label word, a blank and
// the time left of the sale's timer as HH:MM:SS, shown while it runs.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Component;
class Text;
class WidgetGroup;
}  // namespace platform

namespace game {

class GUIOfferButton : public platform::Behaviour {
public:
    platform::Ref<platform::Text> timerText;
    platform::Ref<platform::WidgetGroup> offerButtonCanvas;
    // The running timer whose time is shown: the timer service knows timers by owner and callback name.
    platform::Ref<platform::Component> currentActionOwner;
    std::string currentAction;
    bool isAction = false;
    bool isSale = false;
    float timer = -1;
    std::string text;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // "00:04:07" for 247 s; hours are the hours of the day part (0 … 23).
    static std::string FormatRemaining(float seconds);

private:
    float Remaining() const;
    void SwitchGroup(bool on);
    std::string label_;
    int shownSecond_ = -1;
};

}  // namespace game
