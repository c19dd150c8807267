#pragma once
// The player's body: an upright capsule moved by the touch controls through
// the physics world. It walks (or runs) along the body's facing, as fast as
// the stick is pushed (a half push is half walkSpeed), falls with
// the world's gravity, stands on slopes up to slopeLimit and slides down
// steeper ones, steps onto ledges up to stepOffset, slides along walls and
// jumps jumpHeight high. CameraLook on the camera child turns the body.
//
// The capsule is the object's CapsuleCollider (one is added from radius,
// height and center when missing); a kinematic Rigidbody is added when
// missing so trigger zones notice the player. Other code may place the
// player by setting its transform: the controller reads the transform every
// frame and never caches a position. MovementPlayerSwitch(false) ignores the
// controls, the camera look included (gravity still holds the player on the ground).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/input/CapsuleSweep.h"

namespace platform {

class CapsuleCollider;
class Rigidbody;

class FirstPersonController final : public Behaviour {
public:
    float walkSpeed = 4;  // metres per second
    float runSpeed = 7;
    float jumpHeight = 1;     // metres above the ground at the top of a jump
    float slopeLimit = 45;    // degrees: steeper ground is a wall
    float stepOffset = 0.4f;  // metres: higher ledges are walls
    float skinWidth = 0.02f;  // the gap kept to everything touched
    float radius = 0.4f;      // the capsule when the object has no CapsuleCollider
    float height = 1.8f;
    Vec3 center{};
    int collisionMask = -1;  // layers that block the player (the collision matrix applies too)
    bool canMove = true;

    // The player-movement switch: off, the controls no longer move the player.
    void MovementPlayerSwitch(bool on);
    // Puts the player at `position`, facing the yaw of `rotation`, standing still.
    void Teleport(Vec3 position, Quat rotation);

    bool isGrounded() const { return grounded_; }
    bool isRunning() const { return running_; }  // moving at run speed on the ground
    Vec3 velocity() const { return velocity_; }
    Vec3 footPosition() const;  // the bottom of the capsule, in the world

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void CapsuleShape(Vec3& centreOffset, float& capsuleRadius, float& capsuleHeight) const;
    void PrepareSweep();
    void Move(Vec3& position, float dt, Vec2 input, bool running, bool jump);
    Vec3 Slide(Vec3 position, Vec3 delta, bool walking);
    bool StepUp(Vec3 start, Vec3 delta, Vec3& result);
    void Ground(Vec3& position, float snap);
    bool Walkable(Vec3 normal) const;
    Vec3 GroundNormal(Vec3 position, const RaycastHit& downHit) const;
    int EffectiveMask() const;

    CapsuleSweep sweep_;
    Vec3 velocity_;
    float verticalSpeed_ = 0;
    bool grounded_ = false;
    bool running_ = false;
    Vec3 seenByPhysics_;  // where the physics world last placed our capsule
    bool seenKnown_ = false;
};

}  // namespace platform
