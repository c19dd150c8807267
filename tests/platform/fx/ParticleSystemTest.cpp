// Particle emission, lifetime and contacts with a fixed frame time.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Steps particle systems through simulated frames of 0.125 s and compares live counts, billboards
// and collision messages with numbers worked out by hand. A system is configured while its object
// is inactive, activated so that playback can start, stepped with Frames and then read. Values
// that matter at the start, such as the burst, have to be set before activation; later changes act
// on the live system. The expected counts multiply rates and lifetimes over whole frames, so
// another frame time would shift them.
constexpr float kDt = 0.125f;  // exact in binary: counts come out whole

class ParticleSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InstallRender(false);
    }
    // Built inactive so the fields are set before Awake, as a scene file would.
    ParticleSystem* Make(float rate, float lifetime, int burst = 0, bool playOnAwake = true) {
        GameObject* go = GameObject::Create("Sparks");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->emissionRate = rate;
        ps->startLifetime = lifetime;
        ps->burstCount = burst;
        ps->playOnAwake = playOnAwake;
        // Without spread the particles fly straight along the object's forward axis, so their
        // positions can be predicted. Tests that need another speed set it on the returned system.
        ps->spreadAngle = 0;
        ps->startSpeed = 1;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, SteadyCountIsRateTimesLifetime) {
    struct Case {
        float rate, lifetime;
        int burst, maxParticles, afterOneFrame, steady;
    };
    const Case cases[] = {
        {8, 1, 0, 200, 1, 8},                            // one per frame, each lives 8 frames
        {16, 0.5f, 0, 200, 2, 8}, {8, 1, 5, 200, 6, 8},  // the burst at the start dies after its lifetime
        {40, 2, 0, 30, 5, 30},                           // the pool caps the count
        {4, 1, 0, 200, 0, 4},                            // half a particle per frame: the rest carries over
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole table, so the loop is reset and rendering installed again
        // for each row. The system is built by hand because Make takes no maxParticles.
        FrameLoop::Instance().Reset();
        InstallRender(false);
        GameObject* go = GameObject::Create("P");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->emissionRate = c.rate;
        ps->startLifetime = c.lifetime;
        ps->burstCount = c.burst;
        ps->maxParticles = c.maxParticles;
        go->SetActive(true);
        // One frame emits rate × 0.125 particles plus the burst: 8 × 0.125 + 5 = 6 in the third
        // row. In the last row 4 × 0.125 = 0.5 still counts as 0.
        Frames(1, kDt);
        EXPECT_EQ(ps->particleCount(), c.afterOneFrame) << c.rate << "/s for " << c.lifetime << " s";
        Frames(30, kDt);  // under one 5 s cycle: the burst does not come again
        EXPECT_EQ(ps->particleCount(), c.steady) << c.rate << "/s for " << c.lifetime << " s";
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndPlayResumes) {
    ParticleSystem* ps = Make(8, 1);
    Frames(10, kDt);
    ASSERT_EQ(ps->particleCount(), 8);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Frames(4, kDt);
    EXPECT_EQ(ps->particleCount(), 4) << "the oldest die first, nothing new comes";
    Frames(4, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Frames(3, kDt);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDurationAndBurstsOnlyOnce) {
    ParticleSystem* ps = Make(0, 10, 3, false);
    ps->looping = false;
    ps->duration = 0.5f;
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 3);
    Frames(3, kDt);
    EXPECT_TRUE(ps->isPlaying());
    // The duration of 0.5 s is four frames: still playing after three, stopped on the fourth. The
    // burst outlives it with its 10 s lifetime.
    Frames(1, kDt);
    EXPECT_FALSE(ps->isPlaying());
    Frames(8, kDt);
    EXPECT_EQ(ps->particleCount(), 3);

    ParticleSystem* looping = Make(0, 10, 2);
    looping->duration = 0.5f;
    // Bursts of 2 at the start, at 0.5 s and at 1 s make 6, and none has died yet.
    Frames(8, kDt);  // two more cycles
    EXPECT_EQ(looping->particleCount(), 6);
}

TEST_F(ParticleSystemTest, ParticlesFlyForwardFallWithGravityAndFadeOverLife) {
    ParticleSystem* ps = Make(0, 2, 0, false);
    ps->startSpeed = 4;
    ps->gravityModifier = 1;
    ps->startColor = {1, 0.5f, 0, 1};
    ps->endColor = {1, 0.5f, 0, 0};
    ps->startSize = 1;
    ps->endSize = 3;
    ps->transform()->SetEulerAngles({0, 90, 0});  // forward is +X
    ps->Emit(1);
    Frames(8, kDt);  // 1 s
    int n = 0;
    const Billboard* b = ps->billboards(n);
    ASSERT_EQ(n, 1);
    // The particle is halfway through its 2 s life: 4 × 1 s along X, alpha 0.5 between 1 and 0,
    // size 2 between 1 and 3.
    EXPECT_NEAR(b[0].position.x, 4, 1e-3f);
    EXPECT_LT(b[0].position.y, -4.0f) << "about g/2 after a second";
    EXPECT_NEAR(b[0].color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(b[0].size, 2, 1e-3f);
    EXPECT_TRUE(ps->bounds().extents.x >= 1.0f) << "bounds hold the particle and its size";
}

// Flames hitting a zombie: both objects hear about it, the particle is spent.
class ContactRecorder : public Behaviour {
public:
    int hits = 0;
    GameObject* last = nullptr;
    void OnParticleCollision(GameObject& other) override {
        ++hits;
        last = &other;
    }
};

TEST_F(ParticleSystemTest, ParticlesThatHitAColliderReportTheContact) {
    InstallPhysics();
    GameObject* wall = GameObject::Create("Zombie");
    wall->transform()->SetPosition({0, 0, 3});
    wall->AddComponent<BoxCollider>()->size = {4, 4, 0.5f};
    auto* zombie = wall->AddComponent<ContactRecorder>();

    ParticleSystem* flame = Make(8, 5);
    flame->startSpeed = 10;
    flame->sendCollisionMessages = true;
    auto* nozzle = flame->gameObject()->AddComponent<ContactRecorder>();
    // A particle covers 10 × 0.125 = 1.25 m per frame and the wall's near face is at z = 2.75: it
    // is at 2.5 after two steps and hits during the third. One new particle per frame leaves room
    // for more than 10 hits in 16 frames.
    Frames(16, kDt);
    EXPECT_GT(zombie->hits, 10);
    EXPECT_EQ(zombie->last, flame->gameObject());
    EXPECT_EQ(nozzle->hits, zombie->hits);
    EXPECT_EQ(nozzle->last, wall);
    EXPECT_LE(flame->particleCount(), 3) << "particles die where they hit, after two or three steps";

    flame->sendCollisionMessages = false;
    const int before = zombie->hits;
    Frames(8, kDt);
    EXPECT_EQ(zombie->hits, before);
    EXPECT_GE(flame->particleCount(), 8) << "without contacts they fly through";
}

}  // namespace
