/*
 * Keeps each source's movement and fire apart and merges them into one state for the game. Setters
 * for held input update the merged values at once through Refresh, while looks and presses wait in
 * queue fields until BeginFrame publishes them. Enabling an instance makes it the shared current
 * one.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
Ref<TouchControls> gCurrent;

// Shortens only vectors longer than 1, so (3, 4) becomes (0.6, 0.8) while a half-pushed stick
// keeps its strength. A non-finite value becomes zero, or it would spread through the sum in
// Refresh.
Vec2 ClampLength(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
    const float len = v.Length();
    return len > 1 ? v / len : v;
}
Vec2 Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y) ? v : Vec2{}; }
}  // namespace

EMBERLINE_REGISTER(TouchControls, Behaviour) {
    t.Field("runThreshold", &TouchControls::runThreshold)
        .Field("mouseSensitivity", &TouchControls::mouseSensitivity)
        .Field("mouseLook", &TouchControls::mouseLook)
        .Property("moveAxis", &TouchControls::moveAxis)
        .Property("lookDelta", &TouchControls::lookDelta)
        .Property("fireHeld", &TouchControls::fireHeld)
        .Property("zoom", &TouchControls::zoom, &TouchControls::SetZoom)
        .Property("reloadPressed", &TouchControls::reloadPressed)
        .Property("jumpPressed", &TouchControls::jumpPressed)
        .Property("escapePressed", &TouchControls::escapePressed)
        .Property("isRunning", &TouchControls::isRunning)
        .Method("SetZoom", &TouchControls::SetZoom)
        .Method("ToggleZoom", &TouchControls::ToggleZoom)
        .Method("PressReload", &TouchControls::PressReload)
        .Method("PressJump", &TouchControls::PressJump)
        .Method("PressWeaponStep", &TouchControls::PressWeaponStep)
        .Method("PressMedic", &TouchControls::PressMedic);
}

void TouchControls::SetMove(InputSource source, Vec2 axis) {
    moves_[static_cast<int>(source)] = ClampLength(axis);
    Refresh();
}

Vec2 TouchControls::Move(InputSource source) const { return moves_[static_cast<int>(source)]; }

void TouchControls::SetFire(InputSource source, bool held) {
    switch (source) {
        // Two buttons down count 2, and lifting one leaves 1, so fire stays held. The floor at 0
        // covers a release that arrives after ReleaseAll has cleared the count.
        case InputSource::Touch: touchFire_ = held ? touchFire_ + 1 : (touchFire_ > 0 ? touchFire_ - 1 : 0); break;
        case InputSource::Desktop: desktopFire_ = held; break;
        case InputSource::Console: consoleFire_ = held; break;
        case InputSource::Gamepad: gamepadFire_ = held; break;
    }
    Refresh();
}

void TouchControls::SetRunKey(bool held) {
    runKey_ = held;
    Refresh();
}

// Looks add up within a frame: (3, 0) and (2, 1) make (5, 1).
void TouchControls::AddLook(Vec2 delta) { lookQueued_ += Finite(delta); }
void TouchControls::AddFireDrag(Vec2 delta) { fireDragQueued_ += Finite(delta); }

// Call once per frame: a second call would replace this frame's looks and presses with the emptied
// queues. Two taps queued before one call count as one press.
void TouchControls::BeginFrame() {
    lookPad_ = lookQueued_;
    fireDrag_ = fireDragQueued_;
    lookQueued_ = fireDragQueued_ = {};
    reloadPressed_ = reloadQueued_;
    jumpPressed_ = jumpQueued_;
    escapePressed_ = escapeQueued_;
    reloadQueued_ = jumpQueued_ = escapeQueued_ = false;
    weaponStep_ = weaponStepQueued_;
    medicPressed_ = medicQueued_;
    weaponStepQueued_ = 0;
    medicQueued_ = false;
}

void TouchControls::ReleaseAll() {
    for (Vec2& m : moves_) m = {};
    touchFire_ = 0;
    desktopFire_ = consoleFire_ = gamepadFire_ = runKey_ = false;
    weaponStepQueued_ = weaponStep_ = 0;
    medicQueued_ = medicPressed_ = false;
    lookQueued_ = fireDragQueued_ = lookPad_ = fireDrag_ = {};
    reloadQueued_ = jumpQueued_ = escapeQueued_ = false;
    reloadPressed_ = jumpPressed_ = escapePressed_ = false;
    Refresh();
}

void TouchControls::Refresh() {
    // The stick, the keys and the console add up; together they still make a unit stick.
    moveAxis_ = ClampLength(moves_[0] + moves_[1] + moves_[2] + moves_[3]);
    fireHeld_ = touchFire_ > 0 || desktopFire_ || consoleFire_ || gamepadFire_;
    // Running is a stick pushed to the rim (the console's move is a stick too) or Shift.
    const float stick = std::max({moves_[static_cast<int>(InputSource::Touch)].Length(),
                                  moves_[static_cast<int>(InputSource::Console)].Length(),
                                  moves_[static_cast<int>(InputSource::Gamepad)].Length()});
    // The desktop's move is left out of stick because one key already has length 1, above the
    // default threshold of 0.9, and would run without Shift.
    isRunning_ = stick > runThreshold || runKey_;
}

TouchControls* TouchControls::Current() { return gCurrent.Get(); }

void TouchControls::OnEnable() { gCurrent = this; }

void TouchControls::OnDisable() {
    // Hidden controls hold nothing: a finger lifted while they were gone never reaches them.
    ReleaseAll();
    // The check keeps an older instance being disabled from clearing a newer one that has since
    // become current.
    if (gCurrent == this) gCurrent = nullptr;
}

}  // namespace platform
