/*
 * While a pointer is held down, the pointer events keep a flag set, and Update clicks the button
 * found on the same object once per frame until the release clears it.
 */
#include "ui/PointerListener.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"

using namespace platform;

namespace game {

void PointerListener::Awake() { button = GetComponent<Button>(); }

void PointerListener::Update() {
    if (!pressed) return;
    if (Button* b = button.Get()) b->Click();
}

void PointerListener::OnPointerDown(const PointerEvent&) { pressed = true; }
void PointerListener::OnPointerUp(const PointerEvent&) { pressed = false; }

EMBERLINE_REGISTER(PointerListener, platform::Behaviour) {
    t.Field("pressed", &PointerListener::pressed).Field("button", &PointerListener::button);
}

}  // namespace game
