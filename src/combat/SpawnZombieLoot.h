#pragma once
// Drops one loot object on the ground near a killed zombie when the car-part
// logic asks for it. The object's local scale x and z is the drop area.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class SpawnZombieLoot : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> lootTemplate;  // the pickup to drop (scene data)

    // Copies the template onto the ground at a random spot of the drop area.
    void SpawnNewObject();
    // The ground straight below `position` (within 1000 m), or `position` over empty space.
    platform::Vec3 DetectGround(platform::Vec3 position) const;
};

}  // namespace game
