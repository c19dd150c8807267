// The game window under xvfb-run: system events become the engine's raw
// input, focus changes reach behaviours, a close request ends the loop.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "XvfbChild.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputEvents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Counts focus messages by direction, so a test can tell a missing message from a repeated or
// reversed one.
class FocusRecorder : public Behaviour {
public:
    int lost = 0, gained = 0;
    // The conditional yields the counter itself rather than a copy, so the increment lands on the
    // chosen field.
    void OnApplicationFocus(bool focus) override { ++(focus ? gained : lost); }
};

class WindowTest : public EngineFixture {};

// SDL_PushEvent returns 1 only for an event that was queued; 0 means a filter dropped it. A failed
// ASSERT here leaves just this helper, and the test body goes on.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

TEST_F(WindowTest, EventsBecomeInputFocusAndClose) {
    RUN_UNDER_XVFB();
    ASSERT_TRUE(InstallRender(true));
    Window* window = FrameLoop::Instance().GetSystem<RenderSystem>()->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Screen::width(), 1280) << "landscape 16:9 by default";
    EXPECT_EQ(Screen::height(), 720);
    auto* focus = GameObject::Create("Focus")->AddComponent<FocusRecorder>();
    Frames(1);
    window->PollEvents();  // whatever the window manager sent at start
    Frames(1);
    // A focus loss may already have been counted during start-up, so the later check compares with
    // this baseline instead of zero.
    const int lostBefore = focus->lost;

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_w;
    Push(e);
    // SDL_Event is a union: clearing it keeps fields of the previous event from showing through in
    // the next one.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    Push(e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = 105;
    e.motion.y = 47;
    e.motion.xrel = 5;
    e.motion.yrel = -3;
    Push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // SDL gives touch positions as fractions of the window: 0.5 of 1280 is 640 and 0.25 of 720 is
    // 180, the pixels expected below.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    ASSERT_TRUE(window->PollEvents());

    const InputEvents& in = InputEvents::Instance();
    EXPECT_TRUE(in.IsKeyDown(Key::W));
    EXPECT_TRUE(in.IsMouseButtonDown(0));
    EXPECT_EQ(in.MouseDelta(), Vec2(5, -3));
    // Mouse press, mouse move and touch give one entry each, in the order pushed; the key and
    // focus events add none.
    ASSERT_EQ(in.Pointers().size(), 3u);
    EXPECT_EQ(in.Pointers()[0].pointerId, 0);
    EXPECT_EQ(in.Pointers()[0].phase, PointerPhase::Down);
    EXPECT_EQ(in.Pointers()[0].position, Vec2(100, 50));
    EXPECT_EQ(in.Pointers()[1].phase, PointerPhase::Move);
    EXPECT_EQ(in.Pointers()[1].delta, Vec2(5, -3));
    EXPECT_EQ(in.Pointers()[2].pointerId, 1) << "touches count from 1";
    EXPECT_EQ(in.Pointers()[2].position, Vec2(640, 180));
    Frames(1);
    // Checked after a whole frame, and as an exact step of one, so a doubled message fails too.
    EXPECT_EQ(focus->lost, lostBefore + 1);

    e = {};
    e.type = SDL_QUIT;
    Push(e);
    EXPECT_FALSE(window->PollEvents()) << "closing the window ends the loop";
}

}  // namespace
