/*
 * Connects the agent component to the NavWorld that simulates it. OnEnable picks a scene and joins
 * its world; path commands and queries then go through world_ with the agent itself as argument,
 * and OnDisable and OnDestroy leave it. Nothing here assigns world_: that is left to NavWorld, a
 * friend of the class. While world_ is null, commands do nothing or return false, and queries give
 * zero, false or Invalid.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavWorld.h"

namespace platform {

// The destination property uses SetDestination as its setter, so assigning it asks for a path just
// as the method does. Properties given only a getter are crowd state that has no setter here.
EMBERLINE_REGISTER(NavMeshAgent, Behaviour) {
    t.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("avoidanceQuality", &NavMeshAgent::avoidanceQuality)
        .Field("farDistance", &NavMeshAgent::farDistance)
        .Field("farPathInterval", &NavMeshAgent::farPathInterval)
        .Property("destination", &NavMeshAgent::destination, &NavMeshAgent::SetDestination)
        .Property("remainingDistance", &NavMeshAgent::remainingDistance)
        .Property("pathPending", &NavMeshAgent::pathPending)
        .Property("hasPath", &NavMeshAgent::hasPath)
        .Property("pathStatus", &NavMeshAgent::pathStatus)
        .Property("velocity", &NavMeshAgent::velocity)
        .Property("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .Method("SetDestination", &NavMeshAgent::SetDestination)
        .Method("ResetPath", &NavMeshAgent::ResetPath)
        .Method("Warp", &NavMeshAgent::Warp);
}

void NavMeshAgent::OnEnable() {
    // Objects kept across loads walk on the navmesh of the scene being played.
    Scene* scene = gameObject()->scene();
    // The active scene can be null as well, which is why the pointer is tested again before the
    // world is looked up.
    if (!scene || scene == SceneManager::Instance().keptScene()) scene = SceneManager::Instance().activeScene();
    if (scene) NavWorld::For(*scene).Join(*this);
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->Leave(*this);
}

void NavMeshAgent::OnDestroy() {
    // The null test lets this follow an OnDisable after which world_ is already cleared.
    if (world_) world_->Leave(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) { return world_ && world_->SetDestination(*this, target); }

float NavMeshAgent::remainingDistance() const { return world_ ? world_->RemainingDistance(*this) : 0.0f; }

bool NavMeshAgent::pathPending() const { return world_ && world_->PathPending(*this); }

bool NavMeshAgent::hasPath() const { return world_ && world_->HasPath(*this); }

NavPathStatus NavMeshAgent::pathStatus() const { return world_ ? world_->PathStatus(*this) : NavPathStatus::Invalid; }

void NavMeshAgent::ResetPath() {
    if (world_) world_->ResetPath(*this);
}

Vec3 NavMeshAgent::velocity() const { return world_ ? world_->Velocity(*this) : Vec3{}; }

bool NavMeshAgent::Warp(Vec3 position) { return world_ && world_->Warp(*this, position); }

}  // namespace platform
