#pragma once
// The engine service behind the UI. Each frame, after Update, it routes the
// pointer events queued since the last frame; at the visibility step (after
// every LateUpdate, animation included) it lays the canvases out and builds
// the draw list the renderer reads in OnRender. Overlay labels last until
// the end of the frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/InputEvents.h"  // PointerPhase
#include "platform/ui/PointerRouter.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTree.h"

namespace platform {

class UISystem final : public EngineSystem {
public:
    const char* Name() const override { return "UI"; }
    void OnUpdateDone(float dt) override;
    void OnVisibility() override;
    void OnEndOfFrame() override;
    void OnSceneUnloading(Scene& scene) override;

    UiTree& tree() { return tree_; }
    PointerRouter& router() { return router_; }
    const UiDrawList& drawList() const { return drawList_; }
    bool buildDrawList = true;  // headless tools may switch the draw list off

    void QueuePointer(PointerPhase phase, int pointerId, Vec2 screen);
    void AddOverlayLabel(const UiRect& rect, std::string_view text, int fontSize, Color color, TextAnchor alignment);
    size_t overlayCount() const { return overlayCount_; }

private:
    struct QueuedPointer {
        PointerPhase phase;
        int id;
        Vec2 position;
    };
    struct Overlay {
        UiRect rect;
        Color color;
        TextShaper shaper;
    };
    void AddOverlaysToDrawList();

    UiTree tree_;
    PointerRouter router_{tree_};
    UiDrawList drawList_;
    std::vector<QueuedPointer> queue_, routing_;
    std::vector<Overlay> overlays_;
    size_t overlayCount_ = 0;
};

// Adds the UI system to the frame loop (once) and the console's press, tap and text commands.
void InstallUI();

}  // namespace platform
