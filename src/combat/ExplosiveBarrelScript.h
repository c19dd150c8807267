#pragma once
// A barrel that goes off a fraction of a second after it is shot or caught in
// another blast: the wreck and the fireball come from object pools, and the
// blast is the shared one (it sets off the barrels around it in turn).
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace game {

class DamageManager;

class ExplosiveBarrelScript : public platform::Behaviour {
public:
    float randomTime = 0;  // the fuse, drawn every frame
    bool routineStarted = false;
    bool explode = false;             // set by hits and blasts
    bool menu = false;                // the barrel stands in the menu scene
    std::string explosionPool;        // pool of the fireball
    std::string destroyedBarrelPool;  // pool of the wreck
    float minTime = 0.05f;
    float maxTime = 0.25f;
    float explosionRadius = 12.5f;
    float explosionForce = 4000;
    int damage = 100;
    platform::Ref<DamageManager> damageManager;
    platform::Ref<platform::Component> menuDamageManager;

    void Update() override;

private:
    platform::Routine Explode();
};

}  // namespace game
