#include "barricades/PlankZombie.h"

#include "barricades/PlankPlace.h"
#include "combat/SmartZombieAI.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace game {

namespace {
// The zombie whose body this is: its mind sits on the zombie's own root, which
// a spawner's pool may hold under its slots, so it is looked for upward.
SmartZombieAI* ZombieOf(Collider& other) {
    if (!other.gameObject()->CompareTag("Enemy")) return nullptr;
    return other.gameObject()->GetComponentInParent<SmartZombieAI>();
}
}  // namespace

void PlankZombie::OnTriggerEnter(Collider& other) {
    SmartZombieAI* ai = ZombieOf(other);
    if (!ai) return;
    zombieAI = ai;
    ai->plankPlace = plankPlace;
    ai->needCheckPlank = true;
}

void PlankZombie::OnTriggerStay(Collider& other) {
    if (!other.gameObject()->CompareTag("Enemy")) return;
    if (SmartZombieAI* ai = zombieAI.Get()) ai->needCheckPlank = true;
}

void PlankZombie::OnTriggerExit(Collider& other) {
    SmartZombieAI* ai = ZombieOf(other);
    if (!ai) return;
    zombieAI = ai;
    ai->needCheckPlank = false;
}

EMBERLINE_REGISTER(PlankZombie, platform::Behaviour) {
    t.Field("plankPlace", &PlankZombie::plankPlace).Field("zombieAI", &PlankZombie::zombieAI);
}

}  // namespace game
