/*
 * Keeps the on/off state, mirrors it in the check graphic and notifies listeners of real changes.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

// The state and graphic change first, so listeners already see the new value; scene targets run
// before code listeners.
void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // Iterates over a copy, so a target may edit the list while being called.
    const std::vector<MethodBinding> targets = onValueChangedTargets;
    for (MethodBinding b : targets) {
        // A target with its own argument keeps it; only an empty one receives the new state.
        if (b.argument.is_null()) b.argument = on;
        Invoke(b);
    }
    onValueChanged.Invoke(on);
}

EMBERLINE_REGISTER(Toggle, Selectable) {
    t.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChangedTargets);
}

}  // namespace platform
