#pragma once
// What the rest of the engine and the game call on the UI: taps routed now,
// finger events queued for the next routing (the input module feeds mouse
// and touches here), hit tests, and the draw list for the renderer. Screen
// pixels: origin top-left, y down. Everything is a no-op (null, false)
// without the UI system installed (InstallUI).
#include "platform/core/Math.h"
#include "platform/ui/PointerRouter.h"

namespace platform {

class GameObject;
class GlyphAtlas;
class UiDrawList;

class UI {
public:
    // A finger down and up at (x, y), routed at once through the same rules as touches.
    static TapResult Tap(float x, float y);
    // Finger events for touch controls; routed right after the next frame's Update.
    static void PointerDown(int pointerId, Vec2 screen);
    static void PointerMove(int pointerId, Vec2 screen);
    static void PointerUp(int pointerId, Vec2 screen);

    // The widget a tap at `screen` would land on (null: none, the world gets it).
    static GameObject* HitTest(Vec2 screen);
    // Lays the canvases out now (after changing rectangles outside the frame loop).
    static void ForceLayout();

    // Active in the hierarchy and not faded out by its widget groups.
    static bool IsVisible(const GameObject& object);

    static const UiDrawList* DrawList();  // this frame's, built before OnRender
    static GlyphAtlas& Atlas();           // the texture the text runs sample
};

}  // namespace platform
