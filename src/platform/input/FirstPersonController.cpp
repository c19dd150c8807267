/*
 * Moves a kinematic capsule by sweeping it through the physics world. Update reads the controls,
 * rebuilds the sweep from the current collider and scale, cuts a long frame into pieces and runs
 * Move for each. Move works out the vertical speed from grounded_, slides the capsule, tries
 * StepUp when a walk is blocked, lets Ground settle grounded_ for the next piece and finishes with
 * Unstick. PrepareSweep has to run before Move, because the movement helpers query sweep_.
 */
#include "platform/input/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/CameraLook.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {
constexpr float kMaxFallSpeed = 50;    // metres per second
constexpr float kLongestStep = 0.05f;  // seconds: a slow frame moves in pieces this long
// Beyond 8 x 0.05 = 0.4 s the pieces get longer instead of more numerous, which bounds the sweeps
// done in one frame.
constexpr int kMaxPieces = 8;
constexpr int kSlideIterations = 4;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
// Horizontal progress from one point to another along `direction`; sideways sliding adds nothing
// to it.
float Along(Vec3 from, Vec3 to, Vec3 direction) { return Dot(Flat(to - from), Flat(direction).Normalized()); }
}  // namespace

EMBERLINE_REGISTER(FirstPersonController, Behaviour) {
    t.Field("walkSpeed", &FirstPersonController::walkSpeed)
        .Field("runSpeed", &FirstPersonController::runSpeed)
        .Field("jumpHeight", &FirstPersonController::jumpHeight)
        .Field("slopeLimit", &FirstPersonController::slopeLimit)
        .Field("stepOffset", &FirstPersonController::stepOffset)
        .Field("skinWidth", &FirstPersonController::skinWidth)
        .Field("radius", &FirstPersonController::radius)
        .Field("height", &FirstPersonController::height)
        .Field("center", &FirstPersonController::center)
        .Field("collisionMask", &FirstPersonController::collisionMask)
        .Field("canMove", &FirstPersonController::canMove)
        .Property("isGrounded", &FirstPersonController::isGrounded)
        .Property("isRunning", &FirstPersonController::isRunning)
        .Property("velocity", &FirstPersonController::velocity)
        .Method("MovementPlayerSwitch", &FirstPersonController::MovementPlayerSwitch)
        .Method("Teleport", &FirstPersonController::Teleport);
}

void FirstPersonController::Awake() {
    GameObject* go = gameObject();
    if (!go->GetComponent<CapsuleCollider>()) {
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = height;
        capsule->center = center;
    }
    // Kinematic: the controller moves it, and trigger zones see it move.
    Rigidbody* body = go->GetComponent<Rigidbody>();
    if (!body) body = go->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetKinematic(true);
}

void FirstPersonController::OnEnable() {
    velocity_ = {};
    verticalSpeed_ = 0;
    grounded_ = running_ = false;
    seenKnown_ = false;
}

void FirstPersonController::MovementPlayerSwitch(bool on) { canMove = on; }

void FirstPersonController::Teleport(Vec3 position, Quat rotation) {
    // Only the heading survives: atan2(x, z) of the flattened forward, so facing +X gives 90
    // degrees. Looking straight up or down leaves no heading, and the yaw becomes 0.
    Vec3 facing = Flat(rotation * Vec3::Forward());
    const float yaw = facing.Length() > 1e-4f ? std::atan2(facing.x, facing.z) * kRad2Deg : 0.0f;
    transform()->SetPositionAndRotation(position, Quat::Euler(0, yaw, 0));
    velocity_ = {};
    verticalSpeed_ = 0;
    grounded_ = running_ = false;
    // The world must see the capsule here before a sweep starts from here;
    // the next Update tells it (a teleport may come from inside a physics callback).
    seenKnown_ = false;
    // Any yaw still being smoothed would otherwise be added to the new facing over the next
    // frames.
    if (auto* look = gameObject()->GetComponentInChildren<CameraLook>(true)) look->Settle();
}

Vec3 FirstPersonController::footPosition() const {
    Vec3 offset;
    float r, h;
    CapsuleShape(offset, r, h);
    // A capsule shorter than its two caps is a sphere, so radius 0.4 with height 0.6 puts the
    // bottom 0.4 below the centre, not 0.3.
    return transform()->position() + offset - Vec3::Up() * (h * 0.5f > r ? h * 0.5f : r);
}

// Gives the capsule in world units. The radius follows the larger horizontal scale, and signs are
// dropped so that a mirrored object keeps positive sizes. The centre is scaled first and then
// rotated, because the sweep takes its offset in world axes.
void FirstPersonController::CapsuleShape(Vec3& centreOffset, float& capsuleRadius, float& capsuleHeight) const {
    const Vec3 s = transform()->lossyScale();
    const Vec3 scale{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const auto* capsule = GetComponent<CapsuleCollider>();
    const Vec3 c = capsule ? capsule->center : center;
    capsuleRadius = (capsule ? capsule->radius : radius) * std::max(scale.x, scale.z);
    capsuleHeight = (capsule ? capsule->height : height) * scale.y;
    centreOffset = transform()->rotation() * Scale(c, scale);
}

int FirstPersonController::EffectiveMask() const {
    int mask = collisionMask;
    const int own = gameObject()->layer;
    // Clears the bit of each layer that the collision matrix makes the player's own layer ignore.
    for (int layer = 0; layer < 32; ++layer)
        if (Physics::GetIgnoreLayerCollision(own, layer)) mask &= ~static_cast<int>(1u << layer);
    return mask;
}

// Runs on every moving frame, so a changed collider, scale, layer or mask takes effect at the next
// Update.
void FirstPersonController::PrepareSweep() {
    Vec3 offset;
    float r, h;
    CapsuleShape(offset, r, h);
    sweep_.SetShape(offset, r, h);
    sweep_.SetSelf(GetComponent<CapsuleCollider>(), GetComponent<Rigidbody>());
    sweep_.layerMask = EffectiveMask();
}

Vec3 FirstPersonController::GroundNormal(Vec3 position, const RaycastHit& downHit) const {
    // A walkable contact is taken as it is. A steep one may be only the rim of a step against the
    // round cap, so the surface is sampled again from where the cap's centre was at contact.
    if (Walkable(downHit.normal)) return downHit.normal;
    const Vec3 capCentre = position + sweep_.lowerCentre() + Vec3::Down() * downHit.distance;
    return sweep_.SurfaceNormal(downHit, capCentre);
}

bool FirstPersonController::Walkable(Vec3 normal) const {
    // A unit normal's y is the cosine of the slope: a limit of 45 degrees asks for about 0.707.
    // The 1e-4 lets a slope of exactly the limit pass despite rounding.
    return normal.y >= std::cos(Clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f;
}

void FirstPersonController::FixedUpdate() {
    // The physics step that follows reads the transform as it is now.
    seenByPhysics_ = transform()->position();
    seenKnown_ = true;
}

void FirstPersonController::Update() {
    const float dt = Time::deltaTime();
    // velocity_ is divided by dt at the end, so a frame without time leaves it and the position as
    // they were.
    if (dt <= 0) return;
    TouchControls* controls = canMove ? TouchControls::Current() : nullptr;
    const Vec2 input = controls ? controls->moveAxis() : Vec2{};
    const bool run = controls && controls->isRunning();
    const bool jump = controls && controls->jumpPressed();

    PrepareSweep();
    Vec3 position = transform()->position();
    // Moved by someone else since the physics world last looked (a spawn
    // point, a teleport): let it see the capsule where it is now.
    if (!seenKnown_ || Distance(position, seenByPhysics_) > sweep_.radius() * 0.5f) {
        Physics::SyncTransforms();
        seenByPhysics_ = position;
        seenKnown_ = true;
    }

    const Vec3 start = position;
    // A frame of 0.12 s gives 3 pieces of 0.04 s. The jump goes to the first piece only, or one
    // press could jump again after landing in a later piece.
    const int pieces = std::clamp(static_cast<int>(std::ceil(dt / kLongestStep)), 1, kMaxPieces);
    for (int i = 0; i < pieces; ++i) Move(position, dt / static_cast<float>(pieces), input, run, jump && i == 0);
    transform()->SetPosition(position);
    // Taken from the distance really covered, so a player held by a wall does not report the speed
    // he asked for.
    velocity_ = (position - start) / dt;
}

void FirstPersonController::Move(Vec3& position, float dt, Vec2 input, bool running, bool jump) {
    Vec3 forward = Flat(transform()->forward()).Normalized();
    if (forward.SqrLength() < 0.5f) forward = Vec3::Forward();
    const Vec3 right{forward.z, 0, -forward.x};
    const Vec3 wish = (right * input.x + forward * input.y) * (running ? runSpeed : walkSpeed);
    running_ = running && grounded_ && input.Length() > 0.01f;

    const float gravity = std::max(-Physics::gravity().y, 0.0f);
    if (grounded_) {
        if (jump && jumpHeight > 0 && gravity > 0) {
            // The take-off speed that gravity uses up at jumpHeight: 9.81 and 1 m give about 4.43
            // m/s. Clearing grounded_ sends this same piece through the airborne branch below.
            verticalSpeed_ = std::sqrt(2 * gravity * jumpHeight);
            grounded_ = false;
        } else {
            verticalSpeed_ = 0;
        }
    } else {
        verticalSpeed_ = std::max(verticalSpeed_ - gravity * dt, -kMaxFallSpeed);
    }

    if (grounded_) {
        const Vec3 delta = wish * dt;
        Vec3 walked = Slide(position, delta, true);
        // Blocked: perhaps by a ledge low enough to step onto.
        if (stepOffset > 0 && delta.SqrLength() > 0) {
            // A step is tried only when the slide lost more than 1 % of the way, and kept only
            // when it got further than the slide did.
            const float progress = Along(position, walked, delta);
            Vec3 stepped;
            if (progress < delta.Length() * 0.99f && StepUp(position, delta, stepped) &&
                Along(position, stepped, delta) > progress + 1e-4f)
                walked = stepped;
        }
        position = walked;
        // With the defaults the cast reaches 0.4 + 0.02 + 0.02 = 0.44 m, so walking down a 0.4 m
        // step stays grounded instead of turning into a fall.
        Ground(position, stepOffset + skinWidth);  // follow the ground down steps and slopes
    } else {
        position = Slide(position, (wish + Vec3::Up() * verticalSpeed_) * dt, false);
        // While the player rises, the floor may still be within reach, and Ground would end the
        // jump.
        if (verticalSpeed_ <= 0) Ground(position, skinWidth);
    }
    position = sweep_.Unstick(position, skinWidth);
}

// Each round moves up to skinWidth short of the hit, then removes the part of the remaining motion
// that runs into the surface. With (1, 0, 1) left against a wall facing -X, (0, 0, 1) carries on
// into the next round.
Vec3 FirstPersonController::Slide(Vec3 position, Vec3 delta, bool walking) {
    Vec3 remaining = delta;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float distance = remaining.Length();
        if (distance < 1e-6f) break;
        const Vec3 direction = remaining / distance;
        RaycastHit hit;
        // The longer reach also finds a surface that the move would not touch but would end closer
        // to than skinWidth.
        if (!sweep_.Cast(position, direction, distance + skinWidth, hit)) {
            position += remaining;
            break;
        }
        const float travel = std::max(hit.distance - skinWidth, 0.0f);
        position += direction * std::min(travel, distance);
        remaining = direction * std::max(distance - travel, 0.0f);

        Vec3 normal = hit.normal;
        if (!walking && normal.y < -0.5f && verticalSpeed_ > 0) verticalSpeed_ = 0;  // head against a ceiling
        if (walking && !Walkable(normal)) {
            // Walls and steep ground stop the walk; they never lift the player.
            normal = Flat(normal).Normalized();
            if (normal.SqrLength() < 0.5f) break;
        }
        remaining -= normal * Dot(remaining, normal);
        // Steep ground does not carry a falling player upward either.
        if (!walking && !Walkable(normal) && remaining.y > std::max(delta.y, 0.0f))
            remaining.y = std::max(delta.y, 0.0f);
        if (Dot(remaining, delta) <= 0) break;  // into a corner: stay put rather than bounce back
    }
    return position;
}

// Lifts the capsule by stepOffset, or as far as the ceiling allows, repeats the walk up there and
// lowers it again. `result` is written only on success.
bool FirstPersonController::StepUp(Vec3 start, Vec3 delta, Vec3& result) {
    RaycastHit hit;
    float rise = stepOffset;
    if (sweep_.Cast(start, Vec3::Up(), stepOffset + skinWidth, hit)) rise = std::max(hit.distance - skinWidth, 0.0f);
    if (rise <= 1e-4f) return false;
    Vec3 p = Slide(start + Vec3::Up() * rise, delta, true);
    // Back down onto the ledge; nothing under us means a drop, not a step.
    if (!sweep_.CastFeet(p, Vec3::Down(), rise + 2 * skinWidth, hit) || !Walkable(GroundNormal(p, hit))) return false;
    // The ledge is judged where the cap touches it: a cap resting on a rim
    // hangs below it, and must not climb a high rim a bit at a time.
    const float ledge = hit.point.y - (start + sweep_.feetOffset()).y;
    // For a 0.3 m ledge, feet resting at 0.02 rise to 0.42 and meet it after 0.12; lowering by
    // 0.10 leaves them at 0.32, again 0.02 clear.
    p.y -= std::max(hit.distance - skinWidth, 0.0f);
    if (ledge > stepOffset + 1e-3f || p.y - start.y > stepOffset + 1e-3f) return false;
    result = p;
    return true;
}

// Looks for walkable ground and closes the gap to it down to skinWidth, moving down but never up.
// Ground that is too steep counts as air, so gravity keeps acting and the player slides down it.
void FirstPersonController::Ground(Vec3& position, float snap) {
    RaycastHit hit;
    if (sweep_.CastFeet(position, Vec3::Down(), snap + skinWidth, hit) && Walkable(GroundNormal(position, hit))) {
        position.y -= std::max(hit.distance - skinWidth, 0.0f);
        grounded_ = true;
        verticalSpeed_ = 0;
    } else {
        grounded_ = false;
    }
}

}  // namespace platform
