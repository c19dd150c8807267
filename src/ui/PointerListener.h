#pragma once
// A button that repeats its click every frame while it is held.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace platform {
class Button;
}

namespace game {

class PointerListener : public platform::Behaviour, public platform::IPointerHandler {
public:
    bool pressed = false;
    platform::Ref<platform::Button> button;

    void Awake() override;
    void Update() override;
    void OnPointerDown(const platform::PointerEvent& e) override;
    void OnPointerUp(const platform::PointerEvent& e) override;
};

}  // namespace game
