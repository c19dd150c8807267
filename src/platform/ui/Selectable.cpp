/*
 * Decides whether a widget accepts taps and which tint its current state gets.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/WidgetGroup.h"

namespace platform {

// The group check comes last because it dereferences gameObject(); the cheaper conditions reject
// first.
bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && !IsPendingDestroy() && WidgetGroup::AllowsInteraction(*gameObject());
}

// The caller supplies the groups' verdict, so no group is looked up here. The disabled colour wins
// over the pressed one.
Color Selectable::StateColor(bool groupsAllow) const {
    if (!interactable || !IsEnabled() || !groupsAllow) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

EMBERLINE_REGISTER(Selectable, Behaviour) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

}  // namespace platform
