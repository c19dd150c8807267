#pragma once
// Removes its object a few seconds after it starts (effects, debris).
#include "platform/core/Behaviour.h"

namespace game {

class DestroyTimer : public platform::Behaviour {
public:
    int time = 2;  // seconds

    void Start() override;
};

}  // namespace game
