#include "platform/ui/Button.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void Button::OnTap() {
    if (clickFeedback_) clickFeedback_();
    // Copies: a target or listener may rebuild the window this button is in.
    const std::vector<MethodBinding> targets = onClickTargets;
    for (const MethodBinding& b : targets) Invoke(b);
    onClick.Invoke();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    OnTap();
    return true;
}

EMBERLINE_REGISTER(Button, Selectable) { t.Field("onClick", &Button::onClickTargets).Method("Click", &Button::Click); }

}  // namespace platform
