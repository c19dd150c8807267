/*
 * Passes immediate-mode labels on to the UI system, which is looked up on each call. If none is
 * installed, the label is dropped and a warning logged.
 */
#include "platform/ui/OverlayLabel.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/ui/UISystem.h"

namespace platform {

void OverlayLabel::Draw(const UiRect& rect, std::string_view text, int fontSize, Color color, TextAnchor alignment) {
    UISystem* ui = FrameLoop::Instance().GetSystem<UISystem>();
    if (!ui) {
        Log::WarningOnce("ui-overlay-no-system", "an overlay label was drawn without the UI system installed");
        return;
    }
    ui->AddOverlayLabel(rect, text, fontSize, color, alignment);
}

}  // namespace platform
