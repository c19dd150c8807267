/*
 * Shows or hides the on-screen controls to suit the last used device, once on Awake and then in
 * LateUpdate whenever the answer changes.
 */
#include "platform/input/TouchLayout.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/WidgetGroup.h"

namespace platform {

void TouchLayout::Awake() {
    group_ = GetComponent<WidgetGroup>();
    if (const InputSystem* input = FrameLoop::Instance().GetSystem<InputSystem>())
        Apply(input->lastDevice() == InputDevice::Touch);
}

void TouchLayout::LateUpdate() {
    const InputSystem* input = FrameLoop::Instance().GetSystem<InputSystem>();
    // With no input system the controls stay visible.
    const bool show = !input || input->lastDevice() == InputDevice::Touch;
    if (show != shown) Apply(show);
}

void TouchLayout::Apply(bool show) {
    shown = show;
    WidgetGroup* g = group_.Get();
    if (!g) return;
    g->SetAlpha(show ? 1.0f : 0.0f);
    // Alpha alone would leave unseen widgets catching clicks, so raycasts follow it.
    g->blocksRaycasts = show;
    g->interactable = show;
}

EMBERLINE_REGISTER(TouchLayout, Behaviour) { t.Field("shown", &TouchLayout::shown); }

}  // namespace platform
