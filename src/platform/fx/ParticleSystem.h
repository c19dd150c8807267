#pragma once
// Sprays soft round particles from the object along its forward direction
// (within `spreadAngle`), drawn as camera-facing squares. Particles live in
// world space in a fixed pool of `maxParticles`: a running system allocates
// nothing. With `sendCollisionMessages` each particle that hits a collider
// dies there and both objects get OnParticleCollision (flames on zombies).
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform {

class ParticleSystem : public Renderer {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;       // seconds of one emission cycle
    float emissionRate = 10;  // particles per second while playing
    int burstCount = 0;       // particles at once when a cycle starts
    int maxParticles = 200;   // pool size; new particles wait while it is full
    float startLifetime = 2;  // seconds
    float startSpeed = 5;     // metres per second
    float startSize = 0.5f;   // metres
    float endSize = 0.5f;     // size at the end of life
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};  // colour at the end of life
    float gravityModifier = 0;   // 1: falls like a stone
    float spreadAngle = 25;      // degrees off the forward direction
    bool additive = false;       // glows (fire, sparks) instead of covering (smoke)
    bool sendCollisionMessages = false;
    int collidesWith = -1;  // layer mask for particle contacts

    // Starts emitting (a running system keeps running).
    void Play();
    // Stops emitting; particles in flight live out their lives.
    void Stop();
    void Clear();          // removes every particle at once
    void Emit(int count);  // adds particles now, as far as the pool allows
    bool isPlaying() const { return playing_; }
    int particleCount() const { return live_; }

    Aabb bounds() const override { return bounds_; }
    const Billboard* billboards(int& count) const override;
    bool additiveBlending() const override { return additive; }

    void Awake() override;
    void Update() override;

private:
    struct Particle {
        Vec3 position, velocity;
        float age = 0, lifetime = 1;
    };
    void EnsurePool();
    void Spawn();
    void Simulate(float dt);
    void RefreshDrawData();

    std::vector<Particle> particles_;  // the pool; the first live_ are alive
    std::vector<Billboard> billboards_;
    int live_ = 0;
    bool playing_ = false;
    float emitCarry_ = 0;  // fractional particles owed to the next frame
    float cycleTime_ = 0;
    Aabb bounds_;
};

}  // namespace platform
