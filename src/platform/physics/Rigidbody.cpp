/*
 * Fronts a physics body whose state lives in one of two places. While `world_` is set, reads,
 * pushes and moves go to that world; without it, velocities and pushes gather in this object's own
 * fields and moves go straight to the transform. OnEnable offers the body to its scene's world,
 * OnDisable and the destructor withdraw it. Relative and explosion pushes are reduced to a plain
 * AddForce or AddTorque.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

EMBERLINE_REGISTER(Rigidbody, Behaviour) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isStatic", &Rigidbody::isStatic)
        .Field("constraints", &Rigidbody::constraints)
        .Field("pushesWhileKinematic", &Rigidbody::pushesWhileKinematic)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .Property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::SetFreezeRotation)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (Scene* scene = gameObject()->scene()) PhysicsWorld::For(*scene).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    // Stored before the world is told, so the world finds the new state when it looks.
    isKinematic_ = kinematic;
    if (world_) world_->KinematicChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freeze)
        constraints |= kFreezeRotation;
    else
        constraints &= ~kFreezeRotation;
}

// With a world, its live value is read instead of `velocity_`, which this code changes only in
// SetVelocity and in pushes made without a world.
Vec3 Rigidbody::velocity() const { return world_ ? world_->Velocity(*this) : velocity_; }

void Rigidbody::SetVelocity(Vec3 v) {
    velocity_ = v;
    if (world_) world_->SetVelocity(*this, v);
}

Vec3 Rigidbody::angularVelocity() const { return world_ ? world_->AngularVelocity(*this) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (world_) world_->SetAngularVelocity(*this, w);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return world_ ? world_->WorldCenterOfMass(*this) : transform()->position();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (world_) {
        world_->AddForce(*this, force, mode);
        return;
    }
    // A kinematic body drops the push, so nothing waits to fire once it turns dynamic.
    if (isKinematic_) return;
    // Not in a world yet: keep it for when the body is built.
    const float m = mass > 1e-4f ? mass : 1e-4f;
    // Lasting modes wait as a force, sudden ones as a velocity, so mass multiplies one and divides
    // the other. With mass 5, an Acceleration of 2 waits as a force of 10 and an Impulse of 10
    // adds 2 to the velocity. The mass floor keeps the division finite.
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * m; break;
        case ForceMode::Impulse: velocity_ += force / m; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) { AddForce(transform()->TransformDirection(force), mode); }

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (world_) {
        world_->AddTorque(*this, torque, mode);
        return;
    }
    if (isKinematic_) return;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        pendingTorque_ += torque;
    else
        angularVelocity_ += torque;
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    // Without a world the position is dropped: the push acts as a plain force and causes no spin.
    if (world_)
        world_->AddForceAtPosition(*this, force, position, mode);
    else
        AddForce(force, mode);
}

void Rigidbody::AddExplosionForce(float power, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    const Vec3 target = worldCenterOfMass();
    const float distance = Distance(target, centre);
    float falloff = 1.0f;
    if (radius > 0) {
        if (distance > radius) return;
        // Measured from the real centre, not the lowered one: power 500 and radius 10 at distance
        // 4 give a factor of 0.6, a push of 300.
        falloff = 1.0f - distance / radius;
    }
    // Lowering the blast centre tilts the push upward, which lifts bodies off the ground.
    Vec3 dir = (target - (centre - Vec3::Up() * upwardsModifier)).Normalized();
    // A unit vector has squared length 1, so less than half means the body sits on the lowered
    // centre and has no direction of its own.
    if (dir.SqrLength() < 0.5f) dir = Vec3::Up();
    AddForce(dir * (power * falloff), mode);
}

void Rigidbody::MovePosition(Vec3 position) {
    if (world_)
        world_->Move(*this, &position, nullptr);
    else
        transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (world_)
        world_->Move(*this, nullptr, &rotation);
    else
        transform()->SetRotation(rotation);
}

void Rigidbody::Sleep() {
    if (world_) world_->Sleep(*this);
}

void Rigidbody::WakeUp() {
    if (world_) world_->WakeUp(*this);
}

// A body outside a world counts as awake.
bool Rigidbody::IsSleeping() const { return world_ && world_->IsSleeping(*this); }

}  // namespace platform
