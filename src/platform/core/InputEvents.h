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
    int pointerId = 0;        // 0 is the mouse; touches count from 1
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;            // screen pixels, origin at the top left
    Vec2 delta;
};

// Keys the game maps; the window translates its own key codes to these.
enum class Key : uint8_t {
    None, W, A, S, D, R, E, Q, F, Space, Escape, Shift, Ctrl, Tab, Enter,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Up, Down, Left, Right, Count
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
    void AddMouseMotion(Vec2 delta) { mouseDelta_ += delta; }   // captured-pointer look
    void SetMouseButton(int button, bool down);                  // 0 left, 1 right, 2 middle

    // Consumers: this frame's events (valid until EndFrame).
    const std::vector<PointerInput>& Pointers() const { return pointers_; }
    const std::vector<KeyEvent>& Keys() const { return keys_; }
    Vec2 MouseDelta() const { return mouseDelta_; }
    bool IsKeyDown(Key k) const { return keyDown_[static_cast<int>(k)]; }
    bool IsMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }

    void EndFrame();   // clears the frame's events (keeps which keys are held)
    void Reset();

private:
    InputEvents() { pointers_.reserve(64); keys_.reserve(32); }
    std::vector<PointerInput> pointers_;
    std::vector<KeyEvent> keys_;
    Vec2 mouseDelta_;
    bool keyDown_[static_cast<int>(Key::Count)] = {};
    bool mouseDown_[3] = {};
};

}  // namespace platform
