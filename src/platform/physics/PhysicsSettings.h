#pragma once
// Per-scene physics settings from scene data: gravity and the layer pairs
// that pass through each other. Applied to its scene's world when it awakes
// (and again through Apply).
#include <array>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

class PhysicsSettings : public Behaviour {
public:
    Vec3 gravity{0, -9.81f, 0};
    std::vector<std::array<int, 2>> ignoredLayerPairs;  // [a, b]: layers a and b do not collide

    void Awake() override;
    void Apply();  // writes the fields into the scene's world
};

}  // namespace platform
