/*
 * Adds the physics system to the frame loop once, then passes fixed steps and scene events on to
 * the world belonging to the scene concerned.
 */
#include "platform/physics/PhysicsSystem.h"

#include <memory>

#include "platform/core/FrameLoop.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void InstallPhysics() {
    FrameLoop& loop = FrameLoop::Instance();
    if (!loop.GetSystem<PhysicsSystem>()) loop.AddSystem(std::make_unique<PhysicsSystem>());
}

void PhysicsSystem::OnFixedStep(float dt) {
    SceneManager& sm = SceneManager::Instance();
    // The kept scene first: the active world's hooks may move objects into it.
    if (PhysicsWorld* kept = PhysicsWorld::Find(*sm.keptScene())) kept->Step(dt);
    if (PhysicsWorld* active = PhysicsWorld::Find(*sm.activeScene())) active->Step(dt);
}

void PhysicsSystem::OnSceneLoaded(Scene& scene) { PhysicsWorld::For(scene); }

void PhysicsSystem::OnSceneUnloading(Scene& scene) {
    // Shutdown closes the world, so a component that registers late in the unload is ignored.
    if (PhysicsWorld* world = PhysicsWorld::Find(scene)) world->Shutdown();
}

}  // namespace platform
