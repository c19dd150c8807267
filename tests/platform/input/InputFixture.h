#pragma once
// Small worlds for the controller and the console: physics (and navigation)
// installed, box colliders for floors, walls and steps, a player with a
// capsule, a controller and a camera, and the scene's touch controls.
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/CameraLook.h"
#include "platform/input/FirstPersonController.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

inline ::testing::AssertionResult Near(platform::Vec2 actual, platform::Vec2 expected, float tolerance = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
                                         << " of (" << expected.x << ", " << expected.y << ")";
}

class InputFixture : public EngineFixture {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        platform::InstallPhysics();
        platform::InstallNavigation();
        platform::NavigationSystem::Get()->SetCacheDirectory("");
        platform::InstallInput();
        controls = platform::GameObject::Create("HUD")->AddComponent<platform::TouchControls>();
    }

    // A static box spanning lo … hi.
    static platform::BoxCollider* Box(const std::string& name, platform::Vec3 lo, platform::Vec3 hi) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->transform()->SetPosition((lo + hi) * 0.5f);
        auto* box = go->AddComponent<platform::BoxCollider>();
        box->size = hi - lo;
        return box;
    }
    // A 40 × 40 m floor with its top at y = 0.
    static void Floor() { Box("Floor", {-20, -1, -20}, {20, 0, 20}); }

    // The player: a 0.35 × 1.8 m capsule around its position, a camera 0.7 m up.
    platform::FirstPersonController* MakePlayer(platform::Vec3 position, float yaw = 0) {
        platform::GameObject* go = platform::GameObject::Create("Player");
        go->tag = "Player";
        go->transform()->SetPositionAndRotation(position, platform::Quat::Euler(0, yaw, 0));
        auto* capsule = go->AddComponent<platform::CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        player = go->AddComponent<platform::FirstPersonController>();
        platform::GameObject* cam = platform::GameObject::Create("Camera", go->transform());
        cam->transform()->SetLocalPosition({0, 0.7f, 0});
        look = cam->AddComponent<platform::CameraLook>();
        return player;
    }

    platform::Vec3 PlayerAt() const { return player->transform()->position(); }
    platform::Vec3 PlayerPosition() const { return PlayerAt(); }
    // Where a player standing on a floor at `floorY` has its position.
    static float StandingY(float floorY) { return floorY + 0.9f + 0.02f; }

    platform::TouchControls* controls = nullptr;
    platform::FirstPersonController* player = nullptr;
    platform::CameraLook* look = nullptr;
};
