#pragma once
// The zone in front of a barricaded window or door: it tells the zombies in
// it which place they stand at and asks them to look for planks. What a
// zombie does then (stand, beat the planks) is its own business.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
}

namespace game {

class PlankPlace;
class SmartZombieAI;

class PlankZombie : public platform::Behaviour {
public:
    platform::Ref<PlankPlace> plankPlace;   // the place this zone belongs to
    platform::Ref<SmartZombieAI> zombieAI;  // the zombie that came in last

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace game
