/*
 * Opens an SDL window with a GL context and turns its events into game input. Open sets everything
 * up; PollEvents, meant to run once per frame, drains the SDL queue into InputEvents, passes focus
 * changes to FrameLoop, then carries out a pending full-screen request and reads the controller.
 * Screen is the shared state: it receives the drawable size from here and holds the full-screen
 * request, while Impl records what the window really has. Mouse positions are scaled to drawable
 * pixels and touches to Screen's size, so both use the same coordinates.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>

#include "platform/core/FrameLoop.h"
#include "platform/core/InputEvents.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {
// Shared by all windows and kept until ClearQuitRequest, so PollEvents returns false on every call
// in between. Atomic, so the request may come from another thread than the polling one.
std::atomic<bool> gQuitRequested{false};

// Works on keycodes, which follow the keyboard layout, not on physical positions. Left and right
// modifiers fold into one key, and PollEvents drops whatever maps to None.
Key KeyFromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_r: return Key::R;
        case SDLK_e: return Key::E;
        case SDLK_q: return Key::Q;
        case SDLK_f: return Key::F;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::Ctrl;
        case SDLK_TAB: return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_1: return Key::Digit1;
        case SDLK_2: return Key::Digit2;
        case SDLK_3: return Key::Digit3;
        case SDLK_4: return Key::Digit4;
        case SDLK_5: return Key::Digit5;
        case SDLK_6: return Key::Digit6;
        case SDLK_7: return Key::Digit7;
        case SDLK_8: return Key::Digit8;
        case SDLK_9: return Key::Digit9;
        case SDLK_0: return Key::Digit0;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        default: return Key::None;
    }
}

// SDL counts video users: every window holds one reference to the subsystem.
bool InitVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}
}  // namespace

// The null and false defaults matter: Open can give up halfway, and the destructor then releases
// only what was really created.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = true;
    bool closeRequested = false;
    bool fullScreen = false;
    bool relativeMouse = false;
    Vec2 lastMouse{};
    // Touch fingers get pointer ids 1, 2, …: the slot of each finger id.
    static constexpr int kMaxFingers = 10;
    // An entry means something only while its fingerUsed flag is set, since no id value is
    // reserved here for an empty slot.
    SDL_FingerID fingers[kMaxFingers] = {};
    bool fingerUsed[kMaxFingers] = {};
    // The game controller in use (the first one plugged in); others wait their turn.
    SDL_GameController* pad = nullptr;
    // An instance id, which stays with the device while it is plugged in, unlike the index used to
    // open it. Removal events carry this id.
    SDL_JoystickID padId = -1;
    bool padSubsystem = false;

    // Does nothing while a controller is held, so it can be called on each plug-in event. A device
    // that fails to open is passed over and the next one is tried.
    void OpenFirstPad() {
        if (pad || !padSubsystem) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            if ((pad = SDL_GameControllerOpen(i))) {
                padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                const char* name = SDL_GameControllerName(pad);
                Log::Info(std::string("game controller: ") + (name ? name : "unnamed"));
                return;
            }
        }
    }
    // The removal of a controller other than the one in use is ignored. After closing, the search
    // runs again so that a waiting controller takes over at once.
    void ClosePad(SDL_JoystickID id) {
        if (!pad || id != padId) return;
        SDL_GameControllerClose(pad);
        pad = nullptr;
        padId = -1;
        Log::Info("game controller removed");
        OpenFirstPad();
    }
    // Takes a snapshot rather than following events. Without an attached controller it returns the
    // default state, so nothing stays held down after an unplug.
    GamepadState ReadPad() const {
        GamepadState st;
        if (!pad || !SDL_GameControllerGetAttached(pad)) return st;
        st.connected = true;
        auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad, a) / 32767.0f; };
        auto stick = [](float x, float y) {
            // A round dead zone; past it the stick rises from 0 so slow aims stay possible.
            constexpr float kDead = 0.2f;
            Vec2 v{x, y};
            const float len = v.Length();
            if (len < kDead) return Vec2{};
            // Rescales lengths 0.2 to 1 onto 0 to 1: a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
            // A diagonal (1, 1) has length 1.41 and is capped to length 1, about (0.71, 0.71). The
            // early return above also keeps the division by len away from zero.
            const float scaled = std::min(1.0f, (len - kDead) / (1 - kDead));
            return v * (scaled / len);
        };
        // SDL's stick y grows downwards; the minus makes pushing up positive.
        st.leftStick = stick(axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY));
        st.rightStick = stick(axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY));
        st.leftTrigger = std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        st.rightTrigger = std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        // Indexed by PadButton value, so the order must match that enum and there must be an entry
        // for each value below Count.
        const SDL_GameControllerButton map[] = {SDL_CONTROLLER_BUTTON_A,
                                                SDL_CONTROLLER_BUTTON_B,
                                                SDL_CONTROLLER_BUTTON_X,
                                                SDL_CONTROLLER_BUTTON_Y,
                                                SDL_CONTROLLER_BUTTON_BACK,
                                                SDL_CONTROLLER_BUTTON_START,
                                                SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
            st.buttons[b] = SDL_GameControllerGetButton(pad, map[b]) != 0;
        return st;
    }

    // Drawable pixels per window unit, needed because SDL reports the mouse in window units. A
    // window 800 wide with a 1600-pixel drawable gives 2; a zero width gives 1 instead of dividing
    // by zero.
    float ScaleX() const {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
    }
    float ScaleY() const {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1.0f;
    }
    // Finds the slot of a known finger, or with `create` gives it the lowest free one. Returns -1
    // for an unknown finger or when all ten slots are taken. If fingers in slots 0 and 1 are down
    // and the first lifts, the next new finger gets slot 0 again.
    int FingerSlot(SDL_FingerID id, bool create) {
        for (int i = 0; i < kMaxFingers; ++i)
            if (fingerUsed[i] && fingers[i] == id) return i;
        if (!create) return -1;
        for (int i = 0; i < kMaxFingers; ++i)
            if (!fingerUsed[i]) {
                fingerUsed[i] = true;
                fingers[i] = id;
                return i;
            }
        return -1;
    }
    void ReportSize() {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        Screen::SetSize(dw, dh);
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

// Goes in reverse order of creation: the controller before its subsystem, the context before its
// window, video last. The last call is unconditional, so a Window may be constructed only after
// InitVideo succeeded, as Open does.
Window::~Window() {
    if (impl_->pad) SDL_GameControllerClose(impl_->pad);
    if (impl_->padSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::DisplayAvailable() {
    std::string error;
    if (!InitVideo(error)) return false;
    // Without a display SDL falls back to drivers that show nothing; a game
    // window there would run unseen. Someone who picks one on purpose
    // (SDL_VIDEODRIVER) gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool invisible = driver == "offscreen" || driver == "dummy";
    // Gives back only the reference taken above, so a window that is already open keeps its video
    // subsystem. The driver name was copied into a string before this.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return !invisible || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// Returns a ready window with its context current, or null with the reason in `error`. Missing
// controllers or a refused full-screen switch only log a warning.
std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string& error) {
    if (!InitVideo(error)) {
        error = "no display: " + error;
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    Impl& im = *w->impl_;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // GLES 3.0 first (the shaders are the ones phones and browsers run);
    // desktop drivers without GLES get a 3.3 core context instead.
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}, {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}};
    std::string lastError;
    for (const Attempt& a : attempts) {
        // SDL reads these attributes when it creates the window as well as the context, so they
        // are set before both, and a failed attempt destroys its window and starts again from the
        // defaults.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        im.window =
            SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (!im.window) {
            lastError = SDL_GetError();
            continue;
        }
        im.context = SDL_GL_CreateContext(im.window);
        if (im.context) {
            im.gles = a.gles;
            break;
        }
        lastError = SDL_GetError();
        SDL_DestroyWindow(im.window);
        im.window = nullptr;
    }
    if (!im.context) {
        error = "no GL context: " + lastError;
        return nullptr;  // the destructor releases the video subsystem
    }
    SDL_GL_MakeCurrent(im.window, im.context);
    // Needs the context to be current. Interval -1 asks for adaptive sync, where a late frame is
    // shown at once; drivers that refuse it get plain sync with 1.
    if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    im.ReportSize();
    im.fullScreen = false;
    // The request in Screen outlives a window. Without this, one left over from an earlier window
    // would switch the new one at its first poll.
    Screen::SetFullScreen(false);
    // Game controllers come and go while the game runs (hot-plug events below).
    im.padSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!im.padSubsystem) Log::Warning(std::string("no game controllers: ") + SDL_GetError());
    im.OpenFirstPad();
    if (o.fullScreen) w->SetFullScreen(true);
    return w;
}

// Returns false once the window was asked to close or a quit was requested; the rest of the queue
// is still handled first.
bool Window::PollEvents() {
    Impl& im = *impl_;
    InputEvents& input = InputEvents::Instance();
    const float sx = im.ScaleX(), sy = im.ScaleY();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: im.closeRequested = true; break;
            case SDL_CONTROLLERDEVICEADDED: im.OpenFirstPad(); break;
            case SDL_CONTROLLERDEVICEREMOVED: im.ClosePad(e.cdevice.which); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    im.ReportSize();
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    FrameLoop::Instance().QueueFocusChange(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    FrameLoop::Instance().QueueFocusChange(false);
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    im.closeRequested = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Key repeats are dropped, so a held key counts as one press.
                if (e.key.repeat) break;
                // F11 or Alt+Enter: full screen on or off.
                const bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                      (e.key.keysym.mod & KMOD_ALT);
                if ((e.key.keysym.sym == SDLK_F11 || altEnter) && e.type == SDL_KEYDOWN) {
                    // Only flips the request; the switch itself waits until the queue is empty, so
                    // two presses in one poll cancel out. Leaving here keeps the Enter press of
                    // Alt+Enter from the game.
                    Screen::SetFullScreen(!Screen::fullScreen());
                    break;
                }
                const Key k = KeyFromSdl(e.key.keysym.sym);
                if (k != Key::None) input.AddKey({k, e.type == SDL_KEYDOWN});
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                int button = -1;
                if (e.button.button == SDL_BUTTON_LEFT)
                    button = 0;
                else if (e.button.button == SDL_BUTTON_RIGHT)
                    button = 1;
                else if (e.button.button == SDL_BUTTON_MIDDLE)
                    button = 2;
                if (button < 0) break;
                input.SetMouseButton(button, down);
                if (button == 0) {
                    // The left button is a finger on the on-screen controls.
                    const Vec2 p{static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy};
                    // The mouse uses pointer id 0 and fingers start at 1, so the two never share
                    // an id.
                    input.AddPointer({0, down ? PointerPhase::Down : PointerPhase::Up, p, {}});
                    im.lastMouse = p;
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vec2 delta{static_cast<float>(e.motion.xrel) * sx, static_cast<float>(e.motion.yrel) * sy};
                input.AddMouseMotion(delta);
                // In relative mode the cursor stays put and only the deltas carry motion, so the
                // position is summed up: (100, 50) moved by (3, 0) becomes (103, 50).
                const Vec2 p = im.relativeMouse
                                   ? im.lastMouse + delta
                                   : Vec2{static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy};
                // A pointer moves only while the left button is held, like a finger on glass; the
                // raw motion above is reported either way.
                if (e.motion.state & SDL_BUTTON_LMASK) input.AddPointer({0, PointerPhase::Move, p, delta});
                im.lastMouse = p;
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a finger going down may claim a slot. Motion and release of a finger that
                // got none are dropped.
                const int slot = im.FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
                const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
                // SDL gives window touches as fractions of the window, so x = 0.5 on a 1920-wide
                // screen becomes 960.
                input.AddPointer(
                    {slot + 1, phase, {e.tfinger.x * w, e.tfinger.y * h}, {e.tfinger.dx * w, e.tfinger.dy * h}});
                // Freed only after the Up is queued under this slot's id; from here another finger
                // may take it.
                if (e.type == SDL_FINGERUP) im.fingerUsed[slot] = false;
                break;
            }
            default: break;
        }
    }
    // Catches requests from the keys above and from game code alike, by comparing what is wanted
    // with what the window has.
    if (Screen::fullScreen() != im.fullScreen) SetFullScreen(Screen::fullScreen());
    input.SetGamepad(im.ReadPad());
    return !im.closeRequested && !gQuitRequested;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

// Window units, which differ from the drawable pixels above on high-density displays.
int Window::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return w;
}

int Window::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return h;
}

bool Window::isGles() const { return impl_->gles; }
bool Window::closeRequested() const { return impl_->closeRequested; }
bool Window::isFullScreen() const { return impl_->fullScreen; }

void Window::SetFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
        // Puts the request back to the real state. Otherwise PollEvents would see a difference,
        // try again and log the warning on every poll.
        Screen::SetFullScreen(impl_->fullScreen);
        return;
    }
    impl_->fullScreen = on;
    Screen::SetFullScreen(on);
    // The drawable size usually changes with the switch, so Screen is updated now rather than at
    // the next size event.
    impl_->ReportSize();
}

void Window::SetRelativeMouseMode(bool on) {
    // Recorded only if SDL accepted the change, because PollEvents chooses by this flag how to
    // work out the pointer position.
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0) impl_->relativeMouse = on;
}

void Window::RequestQuit() { gQuitRequested = true; }
bool Window::QuitRequested() { return gQuitRequested; }
void Window::ClearQuitRequest() { gQuitRequested = false; }

}  // namespace platform
