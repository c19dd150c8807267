#pragma once
// Raw input of one frame, as the window (or the console) delivers it: pointer
// touches in screen pixels, keys, mouse motion. The input module turns it
// into touch-control state; the UI routes pointer presses to widgets.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class PointerPhase { Down, Move, Up };

struct PointerInput {
    int pointerId = 0;  // 0 is the mouse; touches count from 1
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;  // screen pixels, origin at the top left
    Vec2 delta;
};

// Keys the game maps; the window translates its own key codes to these.
enum class Key : uint8_t {
    None,
    W,
    A,
    S,
    D,
    R,
    E,
    Q,
    F,
    Space,
    Escape,
    Shift,
    Ctrl,
    Tab,
    Enter,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Digit0,
    Up,
    Down,
    Left,
    Right,
    Count
};

// A game controller in the standard layout (SDL's game-controller names).
enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

struct GamepadState {
    bool connected = false;
    Vec2 leftStick, rightStick;               // −1 … 1, y up, dead zone already taken out
    float leftTrigger = 0, rightTrigger = 0;  // 0 … 1
    bool buttons[static_cast<int>(PadButton::Count)] = {};
    bool Down(PadButton b) const { return buttons[static_cast<int>(b)]; }
};

struct KeyEvent {
    Key key = Key::None;
    bool down = true;
};

class InputEvents {
public:
    static InputEvents& Instance();

    // Producers (window, console): add events for the coming frame.
    void AddPointer(const PointerInput& e) { pointers_.push_back(e); }
    void AddKey(const KeyEvent& e);
    void AddMouseMotion(Vec2 delta) { mouseDelta_ += delta; }  // captured-pointer look
    void SetMouseButton(int button, bool down);                // 0 left, 1 right, 2 middle
    // The first connected game controller's state (the window polls it each frame).
    void SetGamepad(const GamepadState& state) { gamepad_ = state; }

    // Consumers: this frame's events (valid until EndFrame).
    const std::vector<PointerInput>& Pointers() const { return pointers_; }
    const std::vector<KeyEvent>& Keys() const { return keys_; }
    Vec2 MouseDelta() const { return mouseDelta_; }
    bool IsKeyDown(Key k) const { return keyDown_[static_cast<int>(k)]; }
    bool IsMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    const GamepadState& Gamepad() const { return gamepad_; }

    void EndFrame();  // clears the frame's events (keeps which keys are held)
    void Reset();

private:
    InputEvents() {
        pointers_.reserve(64);
        keys_.reserve(32);
    }
    std::vector<PointerInput> pointers_;
    std::vector<KeyEvent> keys_;
    Vec2 mouseDelta_;
    bool keyDown_[static_cast<int>(Key::Count)] = {};
    bool mouseDown_[3] = {};
    GamepadState gamepad_;
};

}  // namespace platform
