/*
 * Turns finger positions into handler events and clicks. Down claims a slot and records what was
 * hit, Move and Up find that slot by pointer id, and Up decides whether the release is a click.
 * Targets are kept as Refs and fetched again for each event, while node indices are used only
 * right after a layout and not stored.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTree.h"

namespace platform {
namespace {
constexpr int kTapPointer = -1000;  // the console's finger, apart from real ones

// Checked for each event, so a handler that is disabled in the middle of a drag stops receiving
// drags and its release.
IPointerHandler* AsHandler(Component* c) {
    if (!c) return nullptr;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<IPointerHandler*>(c);
}
}  // namespace

// Only slots that are down match, because a released slot keeps its old id. Claiming a free slot
// resets it, which clears the previous finger's targets and dragged flag.
PointerRouter::Pointer* PointerRouter::Slot(int pointerId, bool claim) {
    for (Pointer& p : pointers_)
        if (p.down && p.id == pointerId) return &p;
    if (!claim) return nullptr;
    for (Pointer& p : pointers_)
        if (!p.down) {
            p = Pointer{};
            p.id = pointerId;
            return &p;
        }
    return nullptr;  // more fingers than anyone has
}

int PointerRouter::SelectableAbove(int node) const {
    const auto& nodes = tree_.nodes();
    for (int i = node; i >= 0; i = nodes[static_cast<size_t>(i)].parent)
        if (nodes[static_cast<size_t>(i)].selectable) return i;
    return -1;
}

void PointerRouter::Down(int pointerId, Vec2 screen) {
    Pointer* p = Slot(pointerId, true);
    if (!p) return;
    p->down = true;
    p->press = p->last = screen;
    // The hit test reads laid-out geometry, so changes made since the last pass have to be applied
    // first.
    tree_.Layout();
    const int hit = tree_.HitTest(screen);
    // The slot stays claimed without targets, so this finger's later moves and release find it but
    // reach no widget.
    if (hit < 0) return;
    const auto& nodes = tree_.nodes();
    p->hit = nodes[static_cast<size_t>(hit)].object;
    for (int i = hit; i >= 0; i = nodes[static_cast<size_t>(i)].parent)
        if (nodes[static_cast<size_t>(i)].pointerHandler) {
            p->handler = nodes[static_cast<size_t>(i)].pointerHandler;
            break;
        }
    if (const int s = SelectableAbove(hit); s >= 0) {
        Selectable* sel = nodes[static_cast<size_t>(s)].selectable;
        p->selectable = sel;
        // A non-interactable selectable is still remembered above, which is how it swallows the
        // tap, but it does not become pressed.
        if (sel->IsInteractable()) sel->pressed_ = true;
    }
    if (IPointerHandler* h = AsHandler(p->handler.Get())) h->OnPointerDown({pointerId, screen, {0, 0}, screen});
}

void PointerRouter::Move(int pointerId, Vec2 screen) {
    Pointer* p = Slot(pointerId, false);
    if (!p) return;
    const Vec2 delta = screen - p->last;
    p->last = screen;
    // Measured straight from the press point and never unset during the press, so moving back to
    // the start does not undo a drag.
    if ((screen - p->press).Length() > dragThreshold) p->dragged = true;
    if (IPointerHandler* h = AsHandler(p->handler.Get())) h->OnDrag({pointerId, screen, delta, p->press});
}

TapResult PointerRouter::Up(int pointerId, Vec2 screen) {
    TapResult result;
    Pointer* p = Slot(pointerId, false);
    if (!p) return result;
    // A release at a new position is first delivered as a move, so the handler gets the last delta
    // and the drag threshold takes it into account.
    if (!(screen == p->last)) Move(pointerId, screen);
    // Frees the slot but leaves its contents, which the rest of this method still reads.
    p->down = false;
    result.hit = p->hit.Get();
    Selectable* sel = p->selectable.Get();
    Component* handler = p->handler.Get();
    if (sel) sel->pressed_ = false;
    if (IPointerHandler* h = AsHandler(handler)) h->OnPointerUp({pointerId, screen, {0, 0}, p->press});
    result.target = sel ? sel->gameObject() : handler ? handler->gameObject() : nullptr;
    if (!sel || !sel->IsInteractable()) return result;  // nothing to click, or swallowed
    // A drag that moved a list is not a click on the row it started on.
    if (p->dragged && handler && handler->gameObject() != sel->gameObject()) return result;
    // Released over the same selectable?
    tree_.Layout();
    const int hit = tree_.HitTest(screen);
    // Climbing from the graphic that was hit lets a release over a button's label count as one
    // over the button.
    const int s = hit >= 0 ? SelectableAbove(hit) : -1;
    if (s < 0 || tree_.nodes()[static_cast<size_t>(s)].selectable != sel) return result;
    sel->OnTap();
    result.clicked = true;
    return result;
}

TapResult PointerRouter::Tap(Vec2 screen) {
    Down(kTapPointer, screen);
    return Up(kTapPointer, screen);
}

// Sends no OnPointerUp and clicks nothing. A later Up for a forgotten pointer finds no slot and
// returns an empty result.
void PointerRouter::CancelAll() {
    for (Pointer& p : pointers_) {
        if (Selectable* s = p.selectable.Get()) s->pressed_ = false;
        p = Pointer{};
    }
}

}  // namespace platform
