/*
 * Picks a random spot around the object, finds the ground below it with a downward ray and puts an
 * active copy of the loot template there. Without a template it logs a warning and drops nothing.
 */
#include "combat/SpawnZombieLoot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace game {

void SpawnZombieLoot::SpawnNewObject() {
    GameObject* loot = lootTemplate.Get();
    if (!loot) {
        Log::WarningOnce("SpawnZombieLoot:" + gameObject()->name, gameObject()->name + " has no loot template to drop");
        return;
    }
    const Vec3 scale = transform()->localScale();
    // Half the scale to each side: with a local scale x of 4 the offset lies between -2 and 2. The
    // offset runs along the world axes, so turning the object does not turn the drop area.
    const float x = Random::Range(-0.5f, 0.5f) * scale.x;
    const float z = Random::Range(-0.5f, 0.5f) * scale.z;
    const Vec3 ground = DetectGround(transform()->position() + Vec3{x, 0, z});
    // Templates wait hidden in the scene; the drop itself is in play.
    if (GameObject* copy = Instantiate(*loot, ground, transform()->rotation()); copy && !copy->activeSelf())
        copy->SetActive(true);
}

Vec3 SpawnZombieLoot::DetectGround(Vec3 position) const {
    RaycastHit hit;
    if (Physics::Raycast(position, Vec3::Down(), hit, 1000.0f, Physics::kDefaultRaycastLayers)) return hit.point;
    return position;
}

EMBERLINE_REGISTER(SpawnZombieLoot, platform::Behaviour) {
    t.Field("lootTemplate", &SpawnZombieLoot::lootTemplate)
        .Method("SpawnNewObject", &SpawnZombieLoot::SpawnNewObject)
        .Method("DetectGround", &SpawnZombieLoot::DetectGround);
}

}  // namespace game
