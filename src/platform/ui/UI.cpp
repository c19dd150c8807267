/*
 * Static entry points that find the UI system through the frame loop and pass calls on to its
 * router, pointer queue or tree. Tap goes straight to the router and returns its result, while the
 * pointer calls only queue an event. Without the system, these calls do nothing or return an empty
 * result.
 */
#include "platform/ui/UI.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetGroup.h"

namespace platform {
namespace {
UISystem* System() {
    UISystem* ui = FrameLoop::Instance().GetSystem<UISystem>();
    if (!ui) Log::WarningOnce("ui-not-installed", "the UI was used without the UI system installed");
    return ui;
}
}  // namespace

TapResult UI::Tap(float x, float y) {
    UISystem* ui = System();
    return ui ? ui->router().Tap({x, y}) : TapResult{};
}

void UI::PointerDown(int pointerId, Vec2 screen) {
    if (UISystem* ui = System()) ui->QueuePointer(PointerPhase::Down, pointerId, screen);
}
void UI::PointerMove(int pointerId, Vec2 screen) {
    if (UISystem* ui = System()) ui->QueuePointer(PointerPhase::Move, pointerId, screen);
}
void UI::PointerUp(int pointerId, Vec2 screen) {
    if (UISystem* ui = System()) ui->QueuePointer(PointerPhase::Up, pointerId, screen);
}

GameObject* UI::HitTest(Vec2 screen) {
    UISystem* ui = System();
    if (!ui) return nullptr;
    // Lays out first so the test uses current rectangles; the returned index refers to the tree's
    // nodes, and a negative one means no hit.
    ui->tree().Layout();
    const int hit = ui->tree().HitTest(screen);
    return hit >= 0 ? ui->tree().nodes()[static_cast<size_t>(hit)].object : nullptr;
}

void UI::ForceLayout() {
    if (UISystem* ui = System()) ui->tree().Layout();
}

// Considers activity, destruction and group alpha only, not whether the object is on screen or
// clipped.
bool UI::IsVisible(const GameObject& object) {
    return object.activeInHierarchy() && !object.IsPendingDestroy() && WidgetGroup::EffectiveAlpha(object) > 0;
}

// Looks the system up directly, so a missing one gives null without the warning.
const UiDrawList* UI::DrawList() {
    UISystem* ui = FrameLoop::Instance().GetSystem<UISystem>();
    return ui ? &ui->drawList() : nullptr;
}

GlyphAtlas& UI::Atlas() { return GlyphAtlas::Instance(); }

}  // namespace platform
