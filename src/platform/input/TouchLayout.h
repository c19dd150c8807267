#pragma once
// The group of on-screen controls (stick, look pad, fire, zoom, reload,
// jump). On a touch screen they show; while the player uses the desktop's
// mouse and keyboard (or a gamepad) they are hidden and let every click
// through to the world, and the first touch brings them back. Needs a
// WidgetGroup on the same object.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {

class WidgetGroup;

class TouchLayout final : public Behaviour {
public:
    bool shown = true;  // what the layout shows now (read-only for data)

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply(bool show);
    Ref<WidgetGroup> group_;
};

}  // namespace platform
