#pragma once
// Turns its object about the world's up axis (menu backdrops, showcase cameras).
#include "platform/core/Behaviour.h"

namespace game {

class RotateCameraScript : public platform::Behaviour {
public:
    float rotationSpeed = 0;  // degrees per second (scene)

    void Update() override;
};

}  // namespace game
