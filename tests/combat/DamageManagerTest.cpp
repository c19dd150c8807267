// Health of the zombies and of the player: what a kill pays and counts, how a
// body dies into a ragdoll and comes back from the pool, the low-health
// screen, healing, the player's death and the removal of far, unseen zombies.
#include <gtest/gtest.h>

#include <set>

#include "ZombieWorld.h"
#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "platform/input/FirstPersonController.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;
using game::DamageManager;

// These tests put pooled zombies and a player into a small world, hurt them through ApplyDamage or
// by writing their fields, and step frames before checking the result. A blow only lowers health.
// The death itself, with its payment, wave count and ragdoll, runs on a later frame, so what a
// test writes between the blow and the next frame still shapes that death. The shared controller
// gm holds the multipliers and counters, which is why tests set them first and compare them
// afterwards.
class DamageManagerTest : public ZombieWorld {
protected:
    static MeshRenderer* SkinPart(DamageManager* z) {
        return z->zombieSkin->FindChild("Head_mesh")->GetComponent<MeshRenderer>();
    }
    static MeshRenderer* ShirtPart(DamageManager* z) {
        return z->zombieSkin->FindChild("Torso_mesh")->GetComponent<MeshRenderer>();
    }
    // Throws are measured on the spine bone because the ragdoll's physics moves the bones, so the
    // position of the zombie's root would not show how far the body flew.
    static Vec3 Spine(DamageManager* z) { return z->gameObject()->FindChild("Spine_jnt")->transform()->position(); }
};

// Health is exact while money is drawn afresh at each restart. In the second case health is 100 ×
// 1.3 × 1.5 = 195, and the highest pay is 19 × 1.15 × 2 = 43.7, cut to 43.
TEST_F(DamageManagerTest, HealthAndKillMoneyFollowTheWaveAndLevelMultipliers) {
    DamageManager* z = Zombie("zombie_walker", {0, 0, 30});
    ASSERT_EQ(z->money, 10);
    struct Case {
        float health, money, levelHealth, levelMoney;
    };
    // The first case is neutral. The second gives all four multipliers different values, so mixing
    // up the health pair and the money pair would show: 1.95 against 2.3.
    for (const Case c : {Case{1, 1, 1, 1}, Case{1.3f, 1.15f, 1.5f, 2.0f}}) {
        gm->healthMultiplier = c.health;
        gm->moneyMultiplier = c.money;
        gm->currentLevel = 1;
        gm->levels[1].levelHealthMultiplier = c.levelHealth;
        gm->levels[1].levelMoneyMultiplier = c.levelMoney;
        std::set<int> paid;
        // With twenty equally likely draws, a given one is missed in 300 restarts with a chance of
        // 0.95^300, about 2 in 10 million, so a missing value points to the range and not to bad
        // luck.
        for (int i = 0; i < 300; ++i) {
            z->RestartZombie();
            EXPECT_FLOAT_EQ(z->currentHP, 100 * c.health * c.levelHealth);
            EXPECT_EQ(z->maxHP, z->currentHP);
            paid.insert(z->currentMoney);
        }
        // (10 + a whole number in −10 … 9) × both multipliers, truncated.
        std::set<int> possible;
        // The lowest draw gives 0, so a kill may pay nothing. Keep the float type and the order of
        // the factors: 10 × 1.15 × 2 lies right at 23, where rounding decides what truncation
        // leaves.
        for (int r = -10; r < 10; ++r)
            possible.insert(static_cast<int>(static_cast<float>(10 + r) * c.money * c.levelMoney));
        EXPECT_EQ(paid, possible) << "every draw of −10 … 9 shows up over 300 restarts, nothing else";
    }
}

// Several hits in one frame, and a second call of Dead, still make one kill.
TEST_F(DamageManagerTest, AKillIsPaidAndCountedOnceOnTheNextFrame) {
    DamageManager* z = Zombie("zombie_walker", {0, 0, 30});
    // The walker is counted in the first entry, so only the 3 may drop and the 1 beside it must
    // stay.
    gm->zombiesCount = {3, 1, 0};
    const int money = gm->playerMoney, score = gm->playerScore, kills = gm->killCount;
    z->ApplyDamage(60);
    z->ApplyDamage(40);  // exactly 0: dead
    z->ApplyDamage(500);
    EXPECT_FALSE(z->isDead) << "death waits for the zombie's own frame";
    // The blow of 500 landed after health had reached 0 and was ignored; otherwise this would read
    // -500.
    EXPECT_FLOAT_EQ(z->currentHP, 0);
    Frames(1, kDt);
    // The frame before has already run the death, so this call must find the zombie dead and pay
    // nothing more.
    z->Dead();
    Frames(2, kDt);
    EXPECT_TRUE(z->isDead);
    EXPECT_EQ(gm->zombiesCount, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(gm->killCount, kills + 1);
    EXPECT_EQ(gm->currentWaveKilledZombie, 1);
    EXPECT_EQ(gm->playerMoney, money + z->currentMoney);
    EXPECT_EQ(gm->playerScore, score + z->currentMoney);
    ASSERT_TRUE(z->cloneText);
    EXPECT_EQ(z->cloneText->transform()->parent(), canvas->transform());
    EXPECT_TRUE(z->cloneText->activeSelf());
    EXPECT_EQ(z->cloneText->GetComponent<Text>()->text, "+$" + std::to_string(z->currentMoney));
    // The label is placed with an offset of up to 0.5 from the anchor on either axis, so a range
    // is checked instead of a point.
    const Vec3 anchor = GameObject::Find("AddPosition")->transform()->position();
    EXPECT_LE(std::abs(z->cloneText->transform()->position().x - anchor.x), 0.5f);
    EXPECT_LE(std::abs(z->cloneText->transform()->position().y - anchor.y), 0.5f);
}

// One pooled zombie dies three times (a blast, fire, a bullet) and is reused
// in between: every life starts with the animated body, default looks and
// the rig's pose, and every death throws the body the right way.
TEST_F(DamageManagerTest, APooledZombieIsWholeAgainOnEveryRestart) {
    PlacePlayer({0, 0, 0});
    DamageManager* z = Zombie("zombie_walker", {0, 0, 12}, 180);
    game::RagdollZombie* rag = Ragdoll(z);
    GameObject* hips = z->zombieSkin.Get();
    // The rest pose is taken before the first death, in local space, so it stays comparable when
    // the zombie is moved for each life.
    const Vec3 hipsRest = hips->transform()->localPosition();
    gm->zombiesCount = {10, 0, 0};
    const Material shirt = ShirtPart(z)->material;

    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        // The lives start at x = -4, 0 and 4.
        const Vec3 at{static_cast<float>(life) * 4 - 4, 0, 12};
        z->gameObject()->SetActive(false);
        z->transform()->SetPosition(at);
        z->gameObject()->SetActive(true);
        z->RestartZombie();
        Frames(2, kDt);
        EXPECT_FALSE(rag->isRagdolled);
        EXPECT_TRUE(rag->capsuleCollider->IsEnabled());
        EXPECT_TRUE(rag->headCollider->IsEnabled());
        // While the zombie lives, the animator poses the bones: their bodies are kinematic and
        // their colliders off, leaving the capsule and the head collider on. Death turns this
        // round.
        for (const auto& c : rag->bonesColliders) EXPECT_FALSE(c->IsEnabled());
        for (const auto& b : rag->bonesRB) EXPECT_TRUE(b->isKinematic());
        EXPECT_TRUE(rag->_anim->IsEnabled());
        EXPECT_TRUE(rag->_agent->IsEnabled());
        EXPECT_EQ(SkinPart(z)->material, z->defaultMaterial) << "no burnt look from an earlier life";
        EXPECT_EQ(ShirtPart(z)->material, shirt);
        // Two frames of animation have already moved the hips a little, hence the tolerance.
        EXPECT_LT(Distance(hips->transform()->localPosition(), hipsRest), 0.1f) << "standing, not where it fell";
        EXPECT_FALSE(AI(z)->offColliderAfterDeath);

        const Vec3 spineBefore = Spine(z);
        // The blast sits 3 m to the side of the spine and half a metre below it, well inside the
        // 12.5 m radius set below, so the body must fly towards +X.
        const Vec3 blast = spineBefore + Vec3{-3, -0.5f, 0};
        if (life == 0) {
            // The cause of death is written after the deadly blow. This works because the ragdoll
            // is started on the next frame, which reads these fields.
            z->ApplyDamage(1000);
            z->damageExplosion = true;
            z->explosionForce = 4000;
            z->explosionPosition = blast;
            z->explosionRadius = 12.5f;
        } else if (life == 1) {
            z->ApplyDamage(1000);
            z->damageForce = Vec3::Zero();
            z->isBurnt = true;
        } else {
            z->ApplyDamage(1000);
            z->damageForce = Vec3{0, 0, 1} * 10 * 20;  // a shot along +Z
        }
        Frames(30, kDt);
        EXPECT_TRUE(rag->isRagdolled);
        EXPECT_FALSE(rag->capsuleCollider->IsEnabled());
        EXPECT_FALSE(rag->_agent->IsEnabled());
        EXPECT_FALSE(rag->_anim->IsEnabled());
        // Each life takes one from the 10 set at the start: 9, 8, then 7.
        EXPECT_EQ(gm->zombiesCount[0], 9 - life);
        const Vec3 spineAfter = Spine(z);
        if (life == 0) {
            EXPECT_GT(Distance(spineAfter, blast), Distance(spineBefore, blast) + 1.0f) << "thrown away from the blast";
        } else if (life == 1) {
            EXPECT_EQ(SkinPart(z)->material, z->burntMaterial);
            // The skin takes the zombie's shared burnt material, whereas clothing switches to the
            // second entry of its own material list.
            EXPECT_EQ(ShirtPart(z)->material, ShirtPart(z)->materials[1]);
        } else {
            EXPECT_GT(spineAfter.z, spineBefore.z) << "pushed along the shot";
        }
        Seconds(6);
        EXPECT_TRUE(AI(z)->offColliderAfterDeath) << "the corpse freezes after 5 s, every time";
        for (const auto& c : rag->bonesColliders) EXPECT_FALSE(c->IsEnabled());
    }
}

// A zombie nobody sees that is more than 120 m from the player leaves the
// level and the wave is counted again; seen or nearer, it stays.
TEST_F(DamageManagerTest, FarUnseenZombiesLeaveTheLevel) {
    PlacePlayer({0, 0, 0});  // the camera looks along +Z
    struct Case {
        const char* name;
        Vec3 at;
        bool alive;
        bool removed;
    };
    // A living zombie must be both unseen and beyond 120 m to go, so 119 m behind and 121 m in
    // view both stay. For a corpse being unseen is enough, even at 10 m.
    const Case cases[] = {
        {"121 m behind", {0, 0, -121}, true, true},         {"119 m behind", {0, 0, -119}, true, false},
        {"121 m ahead, in view", {0, 0, 121}, true, false}, {"a corpse behind the player", {0, 0, -10}, false, true},
        {"a corpse in view", {0, 0, 10}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageManager* z = Zombie("zombie_walker", c.at, 180);
        AI(z)->findRadius = 0;
        if (!c.alive) z->ApplyDamage(1000);
        Frames(1, kDt);
        // The first frame may write the timer text itself, so it is cleared here; text found later
        // comes from a recount during the next three frames.
        hudTimer->text.clear();
        Frames(3, kDt);
        EXPECT_EQ(!z->gameObject()->activeSelf(), c.removed);
        // The controller counted the wave again (a death counts it anyway).
        if (c.alive) {
            EXPECT_EQ(!hudTimer->text.empty(), c.removed) << hudTimer->text;
        }
        z->gameObject()->SetActive(false);
    }
}

// The red comes in steps, not as a ramp, and each limit belongs to the redder step: 41 shows
// nothing, 40 gives 0.25, 20 gives 0.5, and 10 or less, even below zero, gives 1.
TEST_F(DamageManagerTest, LowHealthTurnsTheScreenRed) {
    struct Case {
        float hp;
        float alpha;
    };
    for (const Case c : {Case{100, 0}, Case{41, 0}, Case{40, 0.25f}, Case{20, 0.5f}, Case{10, 1}, Case{3, 1},
                         Case{0, 1}, Case{-5, 1}}) {
        playerHealth->currentHP = c.hp;
        Frames(1, kDt);
        EXPECT_FLOAT_EQ(redScreen->alpha(), c.alpha) << "health " << c.hp;
    }
}

// The result tells whether the healing was used. 50 + 30 gives 80, while 90 + 30 is capped at 100
// and still counts as used; full health and zero are refused unchanged. No frame runs here, so the
// zero case tests health alone, without the death sequence.
TEST_F(DamageManagerTest, HealingHelpsOnlyALivingHurtPlayer) {
    struct Case {
        float hp;
        int heal;
        bool used;
        float after;
    };
    const Case cases[] = {{100, 30, false, 100}, {50, 30, true, 80}, {90, 30, true, 100}, {0, 30, false, 0}};
    for (const Case& c : cases) {
        playerHealth->currentHP = c.hp;
        EXPECT_EQ(playerHealth->HealPlayer(c.heal), c.used) << "health " << c.hp;
        EXPECT_FLOAT_EQ(playerHealth->currentHP, c.after);
    }
}

// The dead player loses the weapon view and the controls, the game-over
// sequence is asked for once, and the view sinks 1.5 m while it rolls to 30°.
TEST_F(DamageManagerTest, ThePlayersDeathTiltsTheView) {
    auto* controller = player->GetComponent<FirstPersonController>();
    // A few frames let the controller settle, so the height taken next is a steady base for the
    // 1.5 m drop.
    Frames(5, kDt);
    const float standing = player->transform()->localPosition().y;
    playerHealth->ApplyDamage(150);
    Frames(1, kDt);
    EXPECT_TRUE(playerHealth->isDead);
    EXPECT_TRUE(playerHealth->shown);
    EXPECT_TRUE(game::GameStore::GetBool(game::keys::PlayerDead)) << "the controller's game-over sequence runs";
    EXPECT_FALSE(itemsCamera->activeSelf());
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_TRUE(playerHealth->_character->IsEnabled()) << "the body stays for the zombies to find";
    Seconds(4);
    // The roll eases towards 30° without reaching it, so after 4 s it must lie strictly between 29
    // and 30.
    EXPECT_GT(player->transform()->localEulerAngles().z, 29.0f);
    EXPECT_LT(player->transform()->localEulerAngles().z, 30.0f);
    EXPECT_NEAR(player->transform()->localPosition().y, standing - 1.5f, 0.05f);
    EXPECT_FALSE(playerHealth->HealPlayer(50));
}
