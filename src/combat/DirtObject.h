#pragma once
// The clod of dirt a dirt-throwing zombie hurls: it notes that it touched the
// player, and the zombie that threw it takes the hit from there.
#include "platform/core/Behaviour.h"

namespace game {

class DirtObject : public platform::Behaviour {
public:
    bool isCollision = false;  // set when the player enters the clod's trigger; cleared by the zombie

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
