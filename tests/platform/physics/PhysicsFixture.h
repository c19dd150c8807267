#pragma once
// Small scenes for the physics tests: a fresh engine with the physics system
// installed and one fixed step (0.02 s) per frame.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

class PhysicsFixture : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        EngineFixture::SetUp();
        platform::InstallPhysics();
    }

    // Frames of exactly one fixed step each.
    static void Steps(int n) { Frames(n, kStep); }

    static platform::GameObject* Object(const std::string& name, platform::Vec3 position, int layer = 0) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->layer = layer;
        return go;
    }
    static platform::BoxCollider* Box(const std::string& name, platform::Vec3 position, platform::Vec3 size,
                                      int layer = 0) {
        auto* box = Object(name, position, layer)->AddComponent<platform::BoxCollider>();
        box->size = size;
        return box;
    }
    // A 40 x 1 x 40 floor whose top is at y = 0.
    static platform::BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    static platform::Rigidbody* Body(platform::GameObject* go, float mass = 1, bool gravity = true) {
        auto* rb = go->AddComponent<platform::Rigidbody>();
        rb->mass = mass;
        rb->useGravity = gravity;
        return rb;
    }
};

#define EXPECT_VEC_NEAR(actual, expected, tol) \
    do {                                       \
        const platform::Vec3 a_ = (actual);    \
        const platform::Vec3 e_ = (expected);  \
        EXPECT_NEAR(a_.x, e_.x, tol) << "x";   \
        EXPECT_NEAR(a_.y, e_.y, tol) << "y";   \
        EXPECT_NEAR(a_.z, e_.z, tol) << "z";   \
    } while (0)
