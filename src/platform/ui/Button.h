#pragma once
// A button: a tap runs its scene-bound targets (object, component, method,
// argument; the "onClick" field of scene files) and then the listeners code
// added. RemoveAllListeners removes only the code listeners.
#include <vector>

#include "platform/core/MethodCall.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button final : public Selectable {
public:
    UiEvent<> onClick;
    std::vector<MethodBinding> onClickTargets;  // scene data: "onClick"

    // Runs the click as a tap would, if the button is interactable; false otherwise.
    bool Click();
    void OnTap() override;

    // What every click does besides its targets: the app plays the click
    // sound through it (the UI module knows no sounds). Null: nothing.
    static void SetClickFeedback(void (*feedback)()) { clickFeedback_ = feedback; }

private:
    static inline void (*clickFeedback_)() = nullptr;
};

}  // namespace platform
