// A game controller in the window: SDL's virtual joystick stands in for a
// real pad. Plugging it in opens it, its sticks, triggers and buttons reach
// the touch controls as the player's intent, the on-screen controls hide for
// it, and unplugging it lets go of everything it held.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "XvfbChild.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputEvents.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchLayout.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/WidgetGroup.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class GamepadTest : public EngineFixture {};

int AttachPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Emberline test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

TEST_F(GamepadTest, APluggedPadMovesLooksFiresJumpsAndLetsGoWhenUnplugged) {
    RUN_UNDER_XVFB();
    ASSERT_TRUE(InstallRender(true));
    InstallInput();
    Window* window = FrameLoop::Instance().GetSystem<RenderSystem>()->window();
    ASSERT_NE(window, nullptr);
    auto* controls = GameObject::Create("Controls")->AddComponent<TouchControls>();
    GameObject* layoutObject = GameObject::Create("TouchLayout");
    auto* group = layoutObject->AddComponent<WidgetGroup>();
    auto* layout = layoutObject->AddComponent<TouchLayout>();
    Frames(1);
    EXPECT_TRUE(layout->shown) << "a new game shows the touch controls until another device is used";

    const int index = AttachPad();
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index)) << "the virtual pad has the standard layout";
    window->PollEvents();  // the plug-in event opens it
    ASSERT_TRUE(InputEvents::Instance().Gamepad().connected);

    // Left stick up and right, right stick right, right trigger in, A down.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 5000);  // inside the dead zone alone
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();
    window->PollEvents();
    const GamepadState& pad = InputEvents::Instance().Gamepad();
    EXPECT_GT(pad.leftStick.y, 0.95f) << "up on the stick is forward";
    EXPECT_GT(pad.rightStick.x, 0.95f);
    EXPECT_GT(pad.rightTrigger, 0.95f);
    EXPECT_TRUE(pad.Down(PadButton::A));
    Frames(1);
    EXPECT_GT(controls->moveAxis().y, 0.95f);
    EXPECT_TRUE(controls->isRunning()) << "a stick pushed to the rim runs";
    EXPECT_TRUE(controls->fireHeld());
    EXPECT_TRUE(controls->jumpPressed());
    EXPECT_GT(controls->lookDelta().x, 0.0f);
    EXPECT_FALSE(layout->shown) << "the gamepad hides the touch controls";
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts) << "hidden controls let clicks through";

    // Holding A is one jump; the left trigger aims while held; a shoulder steps the weapon.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    SDL_JoystickUpdate();
    window->PollEvents();
    Frames(1);
    EXPECT_FALSE(controls->jumpPressed());
    EXPECT_TRUE(controls->zoom());
    EXPECT_EQ(controls->weaponStep(), 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    SDL_JoystickUpdate();
    window->PollEvents();
    Frames(1);
    EXPECT_FALSE(controls->zoom());
    EXPECT_EQ(controls->weaponStep(), 0);

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    window->PollEvents();  // the unplug event closes it
    EXPECT_FALSE(InputEvents::Instance().Gamepad().connected);
    Frames(1);
    EXPECT_EQ(controls->moveAxis(), Vec2{}) << "nothing stays held by an unplugged pad";
    EXPECT_FALSE(controls->fireHeld());

    // A finger on the screen brings the touch controls back.
    InputEvents::Instance().AddPointer({1, PointerPhase::Down, {10, 10}, {}});
    Frames(1);
    EXPECT_TRUE(layout->shown);
    EXPECT_EQ(group->alpha(), 1.0f);
}

}  // namespace
