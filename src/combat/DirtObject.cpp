/*
 * Latches a flag on contact with the player; further contacts change nothing until the flag is
 * cleared elsewhere.
 */
#include "combat/DirtObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace game {

void DirtObject::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject()->CompareTag("Player")) isCollision = true;
}

EMBERLINE_REGISTER(DirtObject, platform::Behaviour) { t.Field("isCollision", &DirtObject::isCollision); }

}  // namespace game
