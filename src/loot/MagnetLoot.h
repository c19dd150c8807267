#pragma once
// Makes a pickup drift toward the player while he stands in its trigger
// (a wide sphere on the pickup's root); the pull grows with the time since
// he came near, so it reaches him within a few seconds.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class MagnetLoot : public platform::Behaviour {
public:
    bool inside = false;
    platform::Ref<platform::GameObject> player;
    float startTime = 0;
    float journeyLength = 0;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace game
