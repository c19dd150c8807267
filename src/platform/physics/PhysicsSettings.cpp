/*
 * Copies the component's gravity and ignored layer pairs into the physics world of its object's
 * scene, on Awake and whenever Apply is called.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

EMBERLINE_REGISTER(PhysicsSettings, Behaviour) {
    t.Field("gravity", &PhysicsSettings::gravity)
        .Field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs)
        .Method("Apply", &PhysicsSettings::Apply);
}

void PhysicsSettings::Awake() { Apply(); }

void PhysicsSettings::Apply() {
    Scene* scene = gameObject()->scene();
    if (!scene) return;
    PhysicsWorld& world = PhysicsWorld::For(*scene);
    world.SetGravity(gravity);
    // Pairs are only ever added: taking one off the list and applying again leaves it ignored in
    // the world.
    for (const auto& pair : ignoredLayerPairs) world.IgnoreLayerCollision(pair[0], pair[1], true);
}

}  // namespace platform
