#pragma once
// An on/off switch: a tap flips isOn, shows or hides the check graphic and
// tells the listeners the new state.
#include <vector>

#include "platform/core/MethodCall.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Toggle final : public Selectable {
public:
    Ref<Graphic> graphic;  // the check mark, enabled while on
    UiEvent<bool> onValueChanged;
    std::vector<MethodBinding> onValueChangedTargets;  // scene data; called with the new state

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // tells the listeners when it changes
    void SetIsOnWithoutNotify(bool on);

    void OnTap() override { SetIsOn(!isOn_); }
    void OnEnable() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace platform
