#pragma once
// The engine system behind physics: a world per scene, made when the scene
// loads and shut down before its objects go; every fixed step it steps the
// kept scene's world, then the active one's (triggers and contacts included).
#include "platform/core/EngineSystem.h"
#include "platform/physics/Physics.h"

namespace platform {

class PhysicsSystem : public EngineSystem {
public:
    const char* Name() const override { return "physics"; }
    void OnFixedStep(float dt) override;
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
};

}  // namespace platform
