// Zombies' bodies crowd the player: kinematic capsules and bone boxes that
// the animation moves into the player's capsule. They may shove him aside,
// but never into or below the floor, nor into a wall.
#include <algorithm>

#include "InputFixture.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {
struct Press {
    const char* name;
    bool capsule;   // a zombie's head capsule; otherwise a bone box
    Vec3 from, to;  // the body's centre moves from … to over the press
    float seconds;
};
}  // namespace

class PressedByBodiesTest : public InputFixture {
protected:
    // A kinematic body the way the zombie rig has them, moved by its animation.
    Transform* Body(bool capsule) {
        GameObject* go = GameObject::Create("Bone");
        if (capsule) {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->radius = 0.15f;
            c->height = 0.4f;
        } else {
            go->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.6f};
        }
        auto* body = go->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->SetKinematic(true);
        return go->transform();
    }
};

TEST_F(PressedByBodiesTest, ABodyPressingDownOrAcrossNeverPushesThePlayerIntoTheFloor) {
    const Press presses[] = {
        {"a head coming straight down on top", true, {0, 2.3f, 0}, {0, -0.5f, 0}, 1.0f},
        {"a bone slowly pressing down on top", false, {0.1f, 2.3f, 0}, {0.1f, -0.5f, 0}, 3.0f},
        {"a head sliding down the shoulder", true, {0.3f, 2.0f, 0}, {0.3f, 0.2f, 0}, 1.0f},
        {"an arm swinging down across the chest", false, {0.45f, 2.0f, 0.2f}, {0.2f, 0.1f, 0}, 0.5f},
        {"a falling bone landing on the feet", false, {0.2f, 1.0f, 0}, {0.2f, 0.05f, 0}, 0.3f},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        SetUp();
        Floor();
        MakePlayer({0, StandingY(0), 0});
        Frames(10, kFrame);
        ASSERT_NEAR(PlayerAt().y, StandingY(0), 0.01f);
        Transform* bone = Body(p.capsule);
        bone->SetPosition(p.from);
        const int frames = static_cast<int>(p.seconds / kFrame);
        float lowest = PlayerAt().y;
        for (int i = 1; i <= frames + 30; ++i) {
            bone->SetPosition(Lerp(p.from, p.to, std::min(1.0f, static_cast<float>(i) / static_cast<float>(frames))));
            Frames(1, kFrame);
            lowest = std::min(lowest, PlayerAt().y);
        }
        EXPECT_GE(lowest, StandingY(0) - 0.01f) << "the feet went into the floor";
        // The body gone, the player still stands on the floor rather than falling through it.
        bone->gameObject()->SetActive(false);
        Frames(60, kFrame);
        EXPECT_NEAR(PlayerAt().y, StandingY(0), 0.01f);
        EXPECT_TRUE(player->isGrounded());
        TearDown();
    }
}

TEST_F(PressedByBodiesTest, ABodyShovingThePlayerAgainstAWallDoesNotPushHimIntoIt) {
    // A zombie's body walks into the player from the open side and on toward
    // the wall; a swinging bone comes in faster, a thin wall is easier to cross.
    struct Shove {
        const char* name;
        float wallThickness;
        int frames;
    };
    for (const Shove s : {Shove{"a body walking in", 1.0f, 60}, Shove{"a bone swinging in", 1.0f, 3},
                          Shove{"a bone swinging in at a thin wall", 0.1f, 3}}) {
        SCOPED_TRACE(s.name);
        SetUp();
        Floor();
        Box("Wall", {0.45f, 0, -5}, {0.45f + s.wallThickness, 3, 5});
        MakePlayer({0, StandingY(0), 0});
        Frames(10, kFrame);
        Transform* bone = Body(false);
        const Vec3 from{-1.2f, 1.0f, 0}, to{0.2f, 1.0f, 0};
        for (int i = 1; i <= s.frames + 30; ++i) {
            bone->SetPosition(Lerp(from, to, std::min(1.0f, static_cast<float>(i) / static_cast<float>(s.frames))));
            Frames(1, kFrame);
            ASSERT_LE(PlayerAt().x, 0.45f - 0.35f + 1e-3f) << "frame " << i << ": the capsule is in or behind the wall";
            ASSERT_GE(PlayerAt().y, StandingY(0) - 0.01f) << "frame " << i;
        }
        TearDown();
    }
}
