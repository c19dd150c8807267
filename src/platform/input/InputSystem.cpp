/*
 * Feeds each frame's pointers, keys, mouse motion and gamepad state into the current
 * TouchControls. Pointers go through the UI first, where widgets may write to the same controls,
 * and that pass also settles whether the left button counts as fire, which the desktop mapping
 * reads next. Buttons that are polled rather than reported as events are compared with the
 * previous frame's state, so holding one acts once.
 */
#include "platform/input/InputSystem.h"

#include <memory>

#include "platform/core/FrameLoop.h"
#include "platform/core/InputEvents.h"
#include "platform/core/Time.h"
#include "platform/input/InputConsoleCommands.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/UI.h"

namespace platform {

// BeginFrame stays last because the mappings only queue looks and presses: Space handled in
// MapDesktop is then read as jumpPressed in this same frame, where an earlier BeginFrame would
// delay it by one.
void InputSystem::OnFrameBegin() {
    NoteDevice();
    RoutePointers();
    MapDesktop();
    MapGamepad();
    if (TouchControls* controls = TouchControls::Current()) controls->BeginFrame();
}

void InputSystem::RoutePointers() {
    InputEvents& input = InputEvents::Instance();
    for (const PointerInput& p : input.Pointers()) {
        switch (p.phase) {
            case PointerPhase::Down:
                if (p.pointerId == 0) {
                    // The left button fires only when it did not land on a widget.
                    mouseOnWidget_ = UI::HitTest(p.position) != nullptr;
                    // Decided at the press and kept until release, so dragging off a widget does
                    // not start firing and dragging onto one does not stop it.
                    mouseFire_ = !mouseOnWidget_;
                }
                UI::PointerDown(p.pointerId, p.position);
                break;
            case PointerPhase::Move: UI::PointerMove(p.pointerId, p.position); break;
            case PointerPhase::Up:
                if (p.pointerId == 0) mouseOnWidget_ = mouseFire_ = false;
                UI::PointerUp(p.pointerId, p.position);
                break;
        }
    }
    // A release the window never told us about (focus lost while held).
    if (!input.IsMouseButtonDown(0)) mouseOnWidget_ = mouseFire_ = false;
}

void InputSystem::MapDesktop() {
    InputEvents& input = InputEvents::Instance();
    const bool rightDown = input.IsMouseButtonDown(1);
    const bool rightPressed = rightDown && !rightWasDown_;
    // Updated before the null check, so a button already held when controls appear is not taken
    // for a new press.
    rightWasDown_ = rightDown;
    TouchControls* controls = TouchControls::Current();
    if (!controls) return;

    // Opposite keys cancel to 0. D with W gives (1, 1), which SetMove shortens to about (0.71,
    // 0.71).
    const Vec2 keys{(input.IsKeyDown(Key::D) ? 1.0f : 0.0f) - (input.IsKeyDown(Key::A) ? 1.0f : 0.0f),
                    (input.IsKeyDown(Key::W) ? 1.0f : 0.0f) - (input.IsKeyDown(Key::S) ? 1.0f : 0.0f)};
    if (!(keys == controls->Move(InputSource::Desktop))) controls->SetMove(InputSource::Desktop, keys);
    controls->SetRunKey(input.IsKeyDown(Key::Shift));
    controls->SetFire(InputSource::Desktop, mouseFire_);
    if (rightPressed) controls->ToggleZoom();
    for (const KeyEvent& k : input.Keys()) {
        if (!k.down) continue;
        if (k.key == Key::R)
            controls->PressReload();
        else if (k.key == Key::Space)
            controls->PressJump();
        else if (k.key == Key::Escape)
            controls->PressEscape();
    }
    // Mouse look, unless the mouse is busy dragging an on-screen control.
    const Vec2 motion = input.MouseDelta();
    // Motion is already a distance, so frame time plays no part. At sensitivity 1, motion (10, -5)
    // becomes look (10, 5).
    if (controls->mouseLook && !mouseOnWidget_ && !(motion == Vec2{}))
        controls->AddLook(Vec2{motion.x, -motion.y} * controls->mouseSensitivity);
}

void InputSystem::NoteDevice() {
    const InputEvents& input = InputEvents::Instance();
    // Fingers are checked first and return at once, so touch wins over keys or a pad used in the
    // same frame.
    for (const PointerInput& p : input.Pointers())
        if (p.pointerId > 0) {
            lastDevice_ = InputDevice::Touch;  // a finger brings the on-screen controls back
            return;
        }
    const GamepadState& pad = input.Gamepad();
    // The 0.2 trigger level is below the 0.5 that fires or aims: a trigger at 0.3 marks the pad as
    // used without firing.
    bool padUsed = pad.connected && (pad.leftStick.Length() > 0 || pad.rightStick.Length() > 0 ||
                                     pad.leftTrigger > 0.2f || pad.rightTrigger > 0.2f);
    for (int b = 0; b < static_cast<int>(PadButton::Count) && !padUsed; ++b) padUsed = pad.buttons[b];
    // The mouse's button alone says nothing: it works the on-screen controls like a finger.
    if (!input.Keys().empty() || !(input.MouseDelta() == Vec2{}) || padUsed) lastDevice_ = InputDevice::Desktop;
}

void InputSystem::MapGamepad() {
    const GamepadState& pad = InputEvents::Instance().Gamepad();
    // The copy is needed because padBefore_ is overwritten next, even without controls, so that
    // old presses do not look new later.
    const GamepadState before = padBefore_;
    padBefore_ = pad;
    TouchControls* controls = TouchControls::Current();
    if (!controls) return;
    if (!pad.connected) {
        if (before.connected) {  // unplugged: let go of what it held
            controls->SetMove(InputSource::Gamepad, {});
            controls->SetFire(InputSource::Gamepad, false);
        }
        return;
    }
    auto pressed = [&](PadButton b) { return pad.Down(b) && !before.Down(b); };
    if (!(pad.leftStick == controls->Move(InputSource::Gamepad)))
        controls->SetMove(InputSource::Gamepad, pad.leftStick);
    controls->SetFire(InputSource::Gamepad, pad.rightTrigger > 0.5f);
    // The left trigger aims while it is held, like the right mouse button's toggle held down.
    const bool aim = pad.leftTrigger > 0.5f, aimBefore = before.leftTrigger > 0.5f;
    // Set only when the trigger crosses 0.5, so a zoom toggled by the mouse or the on-screen
    // button is not overwritten every frame.
    if (aim != aimBefore) controls->SetZoom(aim);
    // A stick gives a speed, hence the frame time: fully right at 900 for 1/60 s adds 15 pixels.
    if (!(pad.rightStick == Vec2{})) controls->AddLook(pad.rightStick * gamepadLookSpeed * Time::unscaledDeltaTime());
    if (pressed(PadButton::X)) controls->PressReload();
    if (pressed(PadButton::A)) controls->PressJump();
    if (pressed(PadButton::Start)) controls->PressEscape();
    if (pressed(PadButton::B)) controls->PressMedic();
    if (pressed(PadButton::RightShoulder) || pressed(PadButton::DpadRight) || pressed(PadButton::Y))
        controls->PressWeaponStep(1);
    // PressWeaponStep overwrites the queued step, so with both directions pressed in one frame
    // this one wins.
    if (pressed(PadButton::LeftShoulder) || pressed(PadButton::DpadLeft)) controls->PressWeaponStep(-1);
}

// A button held across the change must be pressed again before it fires.
void InputSystem::OnSceneUnloading(Scene&) { mouseOnWidget_ = mouseFire_ = false; }

void InstallInput() {
    FrameLoop& loop = FrameLoop::Instance();
    if (!loop.GetSystem<InputSystem>()) loop.AddSystem(std::make_unique<InputSystem>());
    RegisterInputConsoleCommands();
}

}  // namespace platform
