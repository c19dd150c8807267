#pragma once
// Tap to shoot behind the main menu: a tap on a zombie (a left mouse press
// on the desktop, the first finger down on a phone) hits it with a blood
// puff and kills it into a ragdoll, or pushes its ragdoll again; a tap on an
// explosive barrel sets it off. Taps on the menu's widgets stay theirs.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace game {

class MenuDamageManager;

class MenuTouchScript : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> hitEffect;   // template copied at the hit point
    std::string platform;                            // the running platform, read at start
    platform::Ref<MenuDamageManager> damageManager;  // the last zombie hit

    void Start() override;
    void Update() override;

    // A tap at screen pixels, as the frame's pointer would give it (the console and tests).
    void TapAt(platform::Vec2 screen);
};

}  // namespace game
