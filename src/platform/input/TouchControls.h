#pragma once
// What the player is asking for this frame: movement, looking, fire, zoom,
// reload, jump, running. One per scene, on the HUD canvas; the weapon, the
// aiming view and the controller find it by type. The on-screen widgets
// (Joystick, LookPad, FireButton, ZoomButton, ReloadButton, JumpButton), the
// desktop keyboard and mouse (InputSystem) and the console all feed the same
// state, so the game never knows which one the player used.
//
// Held things (movement, fire, zoom) change at once. Looks and presses made
// after a frame's Update count in the next frame: lookDelta holds what was
// gathered since the last frame began, and reloadPressed / jumpPressed /
// escapePressed are true for that one frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

// Who moved a stick or held fire; each keeps its own value until it changes it.
enum class InputSource : int { Touch = 0, Desktop = 1, Console = 2, Gamepad = 3 };

class TouchControls final : public Behaviour {
public:
    float runThreshold = 0.9f;   // how far the stick goes before the player runs
    float mouseSensitivity = 1;  // desktop: look units per pixel of mouse motion
    bool mouseLook = true;       // desktop: mouse motion turns the view

    // --- what the game reads ---
    Vec2 moveAxis() const { return moveAxis_; }  // x strafe, y forward, length at most 1
    // This frame's look, in screen pixels with x right and y up (a drag upward
    // looks up): the look pad (and the desktop mouse) plus fire-button drags.
    Vec2 lookDelta() const { return lookPad_ + fireDrag_; }
    Vec2 lookPadDelta() const { return lookPad_; }    // the look pad and the mouse alone
    Vec2 fireDragDelta() const { return fireDrag_; }  // dragging the held fire button alone
    bool fireHeld() const { return fireHeld_; }
    bool zoom() const { return zoom_; }
    void SetZoom(bool on) { zoom_ = on; }  // code switches the aim, the zoom button toggles it
    void ToggleZoom() { zoom_ = !zoom_; }
    bool reloadPressed() const { return reloadPressed_; }
    bool jumpPressed() const { return jumpPressed_; }
    bool escapePressed() const { return escapePressed_; }  // the desktop's pause request
    int weaponStep() const { return weaponStep_; }         // −1 / +1: the previous / next weapon (gamepad)
    bool medicPressed() const { return medicPressed_; }    // use a medic bag (gamepad)
    bool isRunning() const { return isRunning_; }          // stick past runThreshold, or Shift held

    // --- what the widgets, the desktop mapping and the console feed ---
    void SetMove(InputSource source, Vec2 axis);  // clamped to length 1
    Vec2 Move(InputSource source) const;
    // Fire from the touch buttons counts holds (two fire buttons may be down);
    // the desktop and the console are on or off.
    void SetFire(InputSource source, bool held);
    void SetRunKey(bool held);     // Shift
    void AddLook(Vec2 delta);      // look pad, mouse, console
    void AddFireDrag(Vec2 delta);  // a finger dragging the fire button
    void PressReload() { reloadQueued_ = true; }
    void PressJump() { jumpQueued_ = true; }
    void PressEscape() { escapeQueued_ = true; }
    void PressWeaponStep(int step) { weaponStepQueued_ = step < 0 ? -1 : 1; }
    void PressMedic() { medicQueued_ = true; }

    // The frame begins (InputSystem): queued looks and presses become this frame's.
    void BeginFrame();
    // Lets go of everything held and forgets queued looks and presses.
    void ReleaseAll();

    // The enabled TouchControls the input system feeds (the last one enabled), or null.
    static TouchControls* Current();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();  // derived state from the sources

    Vec2 moves_[4];
    int touchFire_ = 0;
    bool desktopFire_ = false, consoleFire_ = false, gamepadFire_ = false, runKey_ = false;
    int weaponStepQueued_ = 0, weaponStep_ = 0;
    bool medicQueued_ = false, medicPressed_ = false;
    Vec2 lookQueued_, fireDragQueued_;
    bool reloadQueued_ = false, jumpQueued_ = false, escapeQueued_ = false;

    Vec2 moveAxis_, lookPad_, fireDrag_;
    bool fireHeld_ = false, zoom_ = false, isRunning_ = false;
    bool reloadPressed_ = false, jumpPressed_ = false, escapePressed_ = false;
};

}  // namespace platform
