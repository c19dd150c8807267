/*
 * Simulates a pool of particles on the CPU and turns the live ones into billboards for the
 * renderer. Live particles fill the first live_ slots of the pool, and billboard i is built from
 * particle i. Each Update moves and retires the old particles, advances the emission cycle, spawns
 * new ones and then rebuilds the draw data. Emit and Clear also rebuild it, so the count, bounds
 * and billboards agree once they return.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fx/ParticleContacts.h"

namespace platform {
namespace {
constexpr int kPoolLimit = 10000;  // one system never holds more than this
constexpr float kGravity = 9.81f;
}  // namespace

EMBERLINE_REGISTER(ParticleSystem, Renderer) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("additive", &ParticleSystem::additive)
        .Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages)
        .Field("collidesWith", &ParticleSystem::collidesWith)
        .Property("isPlaying", &ParticleSystem::isPlaying)
        .Property("particleCount", &ParticleSystem::particleCount)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() {
    EnsurePool();
    bounds_ = {transform()->position(), {}};
    if (playOnAwake) Play();
}

void ParticleSystem::EnsurePool() {
    // Sized once (and again only when a designer changes the pool size).
    const int wanted = std::clamp(maxParticles, 0, kPoolLimit);
    // Both arrays are resized together, so an index valid in one is valid in the other. Shrinking
    // discards the particles past the new end, and live_ is cut to match.
    if (static_cast<int>(particles_.size()) == wanted) return;
    particles_.resize(static_cast<size_t>(wanted));
    billboards_.resize(static_cast<size_t>(wanted));
    live_ = std::min(live_, wanted);
}

void ParticleSystem::Play() {
    // A second call neither restarts the cycle nor fires another burst.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
    live_ = 0;
    RefreshDrawData();
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    // Stops when the pool is full and forgets the rest; a zero or negative count adds nothing.
    for (int i = 0; i < count && live_ < static_cast<int>(particles_.size()); ++i) Spawn();
    RefreshDrawData();
}

void ParticleSystem::Spawn() {
    // A random direction inside the cone around forward.
    const float theta = Random::Range(0.0f, std::max(0.0f, spreadAngle)) * kDeg2Rad;
    const float phi = Random::Range(0.0f, 2.0f * kPi);
    // Forward is local +Z: theta 0 gives (0, 0, 1), and phi turns the tilted direction around that
    // axis.
    const Vec3 local{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
    // Takes the next free slot without checking for room, so callers must test live_ against the
    // pool size first.
    Particle& p = particles_[static_cast<size_t>(live_++)];
    p.position = transform()->position();
    p.velocity = transform()->TransformDirection(local) * startSpeed;
    p.age = 0;
    // The minimum keeps the age / lifetime division in RefreshDrawData away from zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
}

void ParticleSystem::Update() {
    EnsurePool();
    const float dt = Time::deltaTime();
    // Runs before emission, so particles born in this frame are not aged or moved until the next.
    Simulate(dt);
    if (playing_) {
        cycleTime_ += dt;
        if (cycleTime_ >= duration && duration > 0) {
            if (looping) {
                // Keeps the overshoot so cycles don't drift: 5.02 s with a duration of 5 leaves
                // 0.02 s. A frame that spans several cycles still fires one burst.
                cycleTime_ = std::fmod(cycleTime_, duration);
                Emit(burstCount);
            } else {
                // Cleared before the emission step below, so a one-shot system emits nothing by
                // rate in its last frame.
                playing_ = false;
            }
        }
    }
    if (playing_) {
        // Carries fractions across frames: at 10 per second and 0.016 s a frame adds 0.16, so the
        // seventh reaches 1.12, spawns one and keeps 0.12. Without the carry such a rate would
        // never emit.
        emitCarry_ += std::max(0.0f, emissionRate) * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        // The whole part has already left the carry, so particles that find no room are dropped.
        for (int i = 0; i < n && live_ < static_cast<int>(particles_.size()); ++i) Spawn();
    }
    RefreshDrawData();
}

void ParticleSystem::Simulate(float dt) {
    const Vec3 fall{0, -kGravity * gravityModifier * dt, 0};
    const bool contacts = sendCollisionMessages && ParticleContacts::available();
    // The index advances only past survivors; after a death, slot i holds a different particle
    // that still needs its step.
    for (int i = 0; i < live_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        bool dies = p.age >= p.lifetime;
        if (!dies) {
            // Velocity changes before position, so this frame's fall already counts in the step
            // tested for contacts.
            p.velocity += fall;
            const Vec3 next = p.position + p.velocity * dt;
            Vec3 hitPoint;
            if (contacts && ParticleContacts::StepAndDeliver(*gameObject(), p.position, next, collidesWith, hitPoint)) {
                dies = true;  // spent on what it hit
            } else {
                p.position = next;
            }
        }
        if (dies) {
            // Keep the live particles packed at the front of the pool.
            particles_[static_cast<size_t>(i)] = particles_[static_cast<size_t>(live_ - 1)];
            --live_;
            continue;
        }
        ++i;
    }
}

void ParticleSystem::RefreshDrawData() {
    if (live_ == 0) {
        // With nothing alive the bounds shrink to a point at the object, wherever it has moved.
        bounds_ = {transform()->position(), {}};
        return;
    }
    Vec3 lo = particles_[0].position, hi = lo;
    float biggest = 0;
    for (int i = 0; i < live_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        // Runs from 0 at birth to 1 at the end of life and blends size and colour alike.
        const float t = Clamp01(p.age / p.lifetime);
        Billboard& b = billboards_[static_cast<size_t>(i)];
        b.position = p.position;
        b.size = startSize + (endSize - startSize) * t;
        b.color = LerpColor(startColor, endColor, t);
        biggest = std::max(biggest, b.size);
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z)};
    }
    bounds_ = Aabb::FromMinMax(lo, hi);
    // The box so far covers only particle centres. Extents are half sizes, so half the largest
    // billboard is added on each axis: 0.25 for a size of 0.5.
    bounds_.extents += Vec3{biggest, biggest, biggest} * 0.5f;
}

const Billboard* ParticleSystem::billboards(int& count) const {
    count = live_;
    // Points into the system's own array, so it holds only until the pool is resized.
    return live_ > 0 ? billboards_.data() : nullptr;
}

}  // namespace platform
