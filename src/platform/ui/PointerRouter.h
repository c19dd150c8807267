#pragma once
// Sends fingers to widgets. A pointer that goes down is tested against the
// UI as laid out now: the topmost visible, input-blocking graphic under it
// is hit, and from there up the hierarchy the first selectable (button,
// toggle, drop-down) is its click target and the first IPointerHandler gets
// its down, drags and up. Releasing over the same selectable clicks it if it
// is interactable; a non-interactable one swallows the tap. A pointer whose
// handler was dragged past the threshold (a scrolled list) does not click.
#include <array>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Component;
class GameObject;
class Selectable;
class UiTree;

struct TapResult {
    GameObject* hit = nullptr;     // the widget the finger landed on, or null
    GameObject* target = nullptr;  // the selectable (or pointer handler) it went to
    bool clicked = false;          // a selectable acted on it
};

class PointerRouter {
public:
    explicit PointerRouter(UiTree& tree) : tree_(tree) {}

    void Down(int pointerId, Vec2 screen);
    void Move(int pointerId, Vec2 screen);
    TapResult Up(int pointerId, Vec2 screen);
    // Down and up at the same point, now (the console's press and tap).
    TapResult Tap(Vec2 screen);
    void CancelAll();  // forget every pointer (scene change)

    float dragThreshold = 12;  // screen pixels

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        Vec2 press, last;
        Ref<GameObject> hit;
        Ref<Component> handler;
        Ref<Selectable> selectable;
        bool dragged = false;
    };
    Pointer* Slot(int pointerId, bool claim);
    int SelectableAbove(int node) const;

    UiTree& tree_;
    std::array<Pointer, 12> pointers_{};
};

}  // namespace platform
