#pragma once
// The engine side of the controls. At the start of every frame, after the
// window has filled InputEvents, it hands fingers and the mouse's left
// button to the UI (the mouse is a finger too: pointer 0), and maps the
// desktop onto the scene's TouchControls: W A S D move, mouse motion looks
// (a captured pointer), the left button fires unless it went down on a
// widget, the right button switches the zoom, R reloads, Space jumps, Shift
// runs and Escape asks for the pause menu. Then the frame's queued looks and
// presses become the frame's.
#include "platform/core/EngineSystem.h"
#include "platform/core/InputEvents.h"

namespace platform {

// The kind of device the player used last: touch shows the on-screen
// controls, the desktop's mouse, keyboard and gamepad hide them.
enum class InputDevice : int { Touch = 0, Desktop = 1 };

class InputSystem final : public EngineSystem {
public:
    const char* Name() const override { return "Input"; }
    void OnFrameBegin() override;
    void OnSceneUnloading(Scene& scene) override;

    bool mouseOnWidget() const { return mouseOnWidget_; }  // the left button went down on the UI
    bool mouseFiring() const { return mouseFire_; }        // the left button went down on the world
    InputDevice lastDevice() const { return lastDevice_; }
    void SetLastDevice(InputDevice d) { lastDevice_ = d; }  // tests and the console
    float gamepadLookSpeed = 900;                           // screen pixels per second of look at a full right stick

private:
    void RoutePointers();
    void MapDesktop();
    void MapGamepad();
    void NoteDevice();

    bool mouseOnWidget_ = false;
    bool mouseFire_ = false;
    bool rightWasDown_ = false;
    InputDevice lastDevice_ = InputDevice::Touch;
    GamepadState padBefore_;
};

// Adds the input system to the frame loop (once) and the console's input,
// teleport and walk-to commands.
void InstallInput();

}  // namespace platform
