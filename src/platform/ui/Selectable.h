#pragma once
// Base of the widgets a tap acts on (Button, Toggle, Dropdown). A tap that
// reaches a selectable which is not interactable (switched off, disabled, or
// under a non-interactable widget group) is swallowed: nothing behind it
// gets it. The target graphic is tinted by the state.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Graphic;

class Selectable : public Behaviour {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the graphic on the same object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Switched on, enabled, active, and allowed by every widget group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Color StateColor(bool groupsAllow) const;

    // What a tap on an interactable selectable does.
    virtual void OnTap() {}

protected:
    Selectable() = default;

private:
    friend class PointerRouter;
    bool pressed_ = false;
};

}  // namespace platform
