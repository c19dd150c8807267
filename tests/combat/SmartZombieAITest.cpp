// Zombie behaviour on a real zombie with navigation and its graph: the states
// each kind picks, noticing and losing the player, blows and eating, the
// radiation bands, the dirt thrower and the barrier mode.
#include <gtest/gtest.h>

#include <set>

#include "ZombieWorld.h"
#include "barricades/PlankDamage.h"
#include "barricades/PlankPlace.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/physics/BoxCollider.h"

using namespace platform;
using game::DamageManager;
using game::PlankDamage;
using game::PlankPlace;
using game::SmartZombieAI;

class SmartZombieAITest : public ZombieWorld {
protected:
    static float Gap(DamageManager* z, GameObject* other) {
        return Distance(z->transform()->position(), other->transform()->position());
    }
};

TEST_F(SmartZombieAITest, EachKindPicksFromItsOwnStates) {
    SmartZombieAI* ai = AI(Zombie("zombie_walker", {0, 0, 40}));
    struct Case {
        int type;
        std::set<int> idle;
        std::set<int> chase;
    };
    const Case cases[] = {
        {0, {0, 1, 2}, {1, 2}},
        {2, {0, 1, 2}, {1, 2}},
        {1, {0, 3}, {3}},
        {3, {0, 5}, {5}},
        {10, {0, 2}, {2}},
        {11, {0, 1}, {1}},
        {12, {0, 3}, {3}},
        // Kinds without a chase state stay idle instead of failing.
        {4, {0}, {0}},
        {9, {0}, {0}},
        {13, {0}, {0}},
        {-1, {0}, {0}},
    };
    for (const Case& c : cases) {
        std::set<int> idle, chase;
        for (int i = 0; i < 100; ++i) {
            idle.insert(ai->ZombieState(c.type, true));
            chase.insert(ai->ZombieState(c.type, false));
        }
        EXPECT_EQ(idle, c.idle) << "type " << c.type;
        EXPECT_EQ(chase, c.chase) << "type " << c.type;
    }
}

// A crawler chases on its belly, all the way to the player, and strikes.
TEST_F(SmartZombieAITest, KindThreeAlwaysCrawlsToThePlayer) {
    PlacePlayer({0, 0, 0});
    DamageManager* z = Zombie("zombie_crawler", {0, 0, 9}, 180);
    SmartZombieAI* ai = AI(z);
    std::set<int> states;
    bool crawled = false;
    const bool reached = RunUntil(
        [&] {
            states.insert(ai->state);
            crawled = crawled || ai->_anim->IsName("Crawl");
            return ai->state == 4;
        },
        15);
    ASSERT_TRUE(reached) << "the crawler reaches the player and attacks";
    EXPECT_TRUE(crawled);
    EXPECT_EQ(states.count(1) + states.count(2) + states.count(3), 0u) << "never walks or runs";
    EXPECT_TRUE(states.count(5));
    EXPECT_LT(Gap(z, player), 2.5f);
}

// A shot makes a wandering zombie hunt; one that is stopDistance or more away
// lets go again on its next frame.
TEST_F(SmartZombieAITest, AHitMakesAWanderingZombieHunt) {
    PlacePlayer({0, 0, 0});
    for (const bool beyondStop : {false, true}) {
        DamageManager* z = Zombie("zombie_walker", {0, 0, 50}, 0);
        SmartZombieAI* ai = AI(z);
        const float distance = beyondStop ? ai->stopDistance + 2 : ai->findRadius + 4;
        ASSERT_LT(ai->findRadius + 4, ai->stopDistance);
        z->transform()->SetPosition({distance, 0, 0});
        Frames(5, kDt);
        ASSERT_FALSE(ai->isHumanTarget) << "beyond findRadius it wanders";
        z->ApplyDamage(10);
        EXPECT_TRUE(ai->isHumanTarget);
        EXPECT_EQ(ai->targetPosition, player->transform()->position());
        Frames(1, kDt);
        EXPECT_EQ(ai->isHumanTarget, !beyondStop) << distance << " m";
        if (!beyondStop) {
            Seconds(3);
            EXPECT_LT(Gap(z, player), distance - 2) << "it comes for the player";
        }
        z->gameObject()->SetActive(false);
    }
}

// A zombie of a running wave that wanders far from the player does not walk
// at random for the rest of the game: after a while its wander points lead
// toward him, and once within stopDistance it hunts him down.
TEST_F(SmartZombieAITest, AWaveZombieThatWandersLongComesForThePlayer) {
    PlacePlayer({0, 0, 0});
    gm->isWave = true;
    DamageManager* z = Zombie("zombie_walker", {45, 0, 20}, 0);
    SmartZombieAI* ai = AI(z);
    ASSERT_GT(Gap(z, player), ai->stopDistance);
    Seconds(SmartZombieAI::kWanderPatience - 1);
    EXPECT_FALSE(ai->isHumanTarget) << "at first it wanders";
    EXPECT_TRUE(RunUntil([&] { return ai->isHumanTarget; }, 90)) << "still " << Gap(z, player) << " m away";
    EXPECT_LT(Gap(z, player), ai->stopDistance);
    EXPECT_TRUE(RunUntil([&] { return Gap(z, player) < 2.5f; }, 60)) << "it hunts him down";
}

// Blows land from the graph's ZombieHit event with the wave's and the level's
// damage multipliers, each with a hit indicator toward the zombie and a sound.
TEST_F(SmartZombieAITest, BlowsHurtThePlayerFromTheAnimation) {
    auto* indicator = GameObject::Create("HitIndicator")->AddComponent<DamageIndicator>();
    gm->damageMultiplier = 1.5f;
    gm->currentLevel = 1;
    gm->levels[1].levelDamageMultiplier = 2;
    PlacePlayer({0, 0, 0});
    DamageManager* z = Zombie("zombie_walker", {0, 0, 6}, 180);
    SmartZombieAI* ai = AI(z);
    EXPECT_FLOAT_EQ(ai->сurrentDamage, 5 * 1.5f * 2);
    ASSERT_TRUE(RunUntil([&] { return playerHealth->currentHP < 100; }, 10));
    EXPECT_FLOAT_EQ(playerHealth->currentHP, 100 - ai->сurrentDamage);
    EXPECT_EQ(ai->state, 4);
    EXPECT_TRUE(ai->isAttack || ai->_anim->IsName("Zombie_Attack_Mirror"));
    EXPECT_FLOAT_EQ(ai->distanceDelta, 1.2f);
    EXPECT_TRUE(indicator->isShowing());
    EXPECT_TRUE(ai->mainAudioSource->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return playerHealth->currentHP <= 100 - 2 * ai->сurrentDamage; }, 3))
        << "it keeps striking";
}

// Once the player is dead the zombie in reach eats him, with twice its reach.
TEST_F(SmartZombieAITest, AfterThePlayersDeathAZombieInReachEats) {
    PlacePlayer({0, 0, 0});
    DamageManager* z = Zombie("zombie_walker", {0, 0, 6}, 180);
    SmartZombieAI* ai = AI(z);
    ASSERT_TRUE(RunUntil([&] { return ai->state == 4; }, 10));
    playerHealth->ApplyDamage(1000);
    ASSERT_TRUE(RunUntil([&] { return ai->_anim->IsName("Zombie_Eat"); }, 5));
    EXPECT_EQ(ai->state, 6);
    EXPECT_FLOAT_EQ(ai->distanceDelta, 2);
    EXPECT_FLOAT_EQ(ai->remainingDistance, ai->attackDistance * 2);
    Seconds(2);
    EXPECT_TRUE(ai->isEating);
    EXPECT_EQ(ai->state, 6);
    EXPECT_FLOAT_EQ(playerHealth->currentHP, 0) << "no more blows";
}

// The radiation zombie hurts by distance band every 2 s, clicks and fills the
// camera with grain; from 15 m on it does nothing.
TEST_F(SmartZombieAITest, RadiationDependsOnTheDistanceBand) {
    PlacePlayer({0, 0, 0});
    auto* grain = mainCamera->GetComponent<FilmGrain>();
    struct Case {
        float distance;
        int band;
    };
    for (const Case c : {Case{4.9f, 2}, Case{5, 1}, Case{9.9f, 1}, Case{10, 0}, Case{14.9f, 0}, Case{15, -1}}) {
        SCOPED_TRACE(c.distance);
        playerHealth->currentHP = 100;
        grain->SetEnabled(false);
        DamageManager* z = Zombie("zombie_radiation", {0, 0, 40}, 180);
        SmartZombieAI* ai = AI(z);
        // Held in place so the band stays put, and too short-armed to strike.
        ai->_agent->updatePosition = false;
        ai->attackDistance = 0.05f;
        z->transform()->SetPosition({0, 0, c.distance});
        ai->isHumanTarget = true;
        ai->damageTime = 0;
        Frames(1, kDt);
        EXPECT_EQ(ai->geigerIndex, c.band);
        EXPECT_EQ(grain->IsEnabled(), c.band >= 0);
        if (c.band >= 0) {
            EXPECT_FLOAT_EQ(grain->intensity, 0.2f + 0.2f * static_cast<float>(c.band));
            EXPECT_EQ(ai->geigerAudioSource->clip, "geiger_loop_" + std::to_string(c.band));
            EXPECT_TRUE(ai->geigerAudioSource->isPlaying());
        }
        Seconds(2.2f);
        const float expected = c.band >= 0 ? 100 - (static_cast<float>(c.band) + ai->currentDamageRadiation) : 100;
        EXPECT_FLOAT_EQ(playerHealth->currentHP, expected);
        z->gameObject()->SetActive(false);
    }
}

// The dirt thrower picks up a clod, throws it at the camera and the hit
// blinds the screen, which clears again within four seconds.
TEST_F(SmartZombieAITest, TheDirtThrowerBlindsThePlayer) {
    PlacePlayer({0, 0, 0});
    DamageManager* z = Zombie("zombie_dirt", {0, 0, 13}, 180);
    SmartZombieAI* ai = AI(z);
    ai->isHumanTarget = true;
    Frames(2, kDt);
    ai->dirtTime = 6;  // long enough in range: the next hunting frame throws
    bool held = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            held = held || (ai->isThrowing && ai->newDirtObject->activeSelf() &&
                            ai->newDirtObject->transform()->parent() == ai->rightHand->transform());
            return playerHealth->currentHP < 100;
        },
        6))
        << "the clod hits";
    EXPECT_TRUE(held) << "picked up in the right hand first";
    EXPECT_FLOAT_EQ(playerHealth->currentHP, 100 - ai->currentDamageThrow);
    EXPECT_GT(dirtScreen->alpha(), 0.9f);
    EXPECT_TRUE(ai->isDirtScreen);
    Frames(2, kDt);
    EXPECT_FALSE(ai->newDirtObject->activeSelf()) << "the clod is gone after the hit";
    ai->_agent->updatePosition = false;  // keep it from closing in and striking meanwhile
    ai->attackDistance = 0.05f;
    Seconds(4.2f);
    EXPECT_FLOAT_EQ(dirtScreen->alpha(), 0);
    EXPECT_FALSE(ai->isDirtScreen);
}

// In a barrier's zone, facing a boarded-up window, the zombie stands still
// and beats the planks instead of the player; once they are gone it is back
// after the player at the next check.
TEST_F(SmartZombieAITest, PlanksHoldAZombieUntilTheyBreak) {
    PlacePlayer({0, 0, -3});
    GameObject* window = GameObject::Create("Window");
    window->tag = "Door";
    window->layer = 16;
    window->transform()->SetPosition({0, 1.5f, 0});
    window->AddComponent<BoxCollider>()->size = {3, 3, 0.2f};
    GameObject* slot = GameObject::Create("Slot");
    auto* place = GameObject::Create("Place")->AddComponent<PlankPlace>();
    place->placeIndex = 7;
    place->plankPlaces = {{slot, true}};
    auto* plank = GameObject::Create("Plank")->AddComponent<PlankDamage>();
    plank->plankID = 0;  // 100 in the packaged tables
    plank->indexPlace = 7;
    plank->indexPlank = 0;
    plank->onPlace = true;
    Frames(1, kDt);
    ASSERT_FLOAT_EQ(plank->currentHP, 100);

    DamageManager* z = Zombie("zombie_walker", {0, 0, 1.5f}, 180);
    SmartZombieAI* ai = AI(z);
    ai->isHumanTarget = true;
    ai->_agent->updatePosition = false;  // the window blocks its way
    ai->plankPlace = place;
    const Vec3 stand = z->transform()->position();
    ASSERT_TRUE(RunUntil(
        [&] {
            ai->needCheckPlank = true;  // the zone reports it every physics step
            return plank->currentHP < 100;
        },
        10))
        << "the blows go to the plank";
    EXPECT_FALSE(ai->isPlayerHit);
    EXPECT_TRUE(ai->isDoorHit);
    EXPECT_EQ(ai->plankDamage.Get(), plank);
    EXPECT_EQ(ai->barrierLayerMask, SmartZombieAI::kBarrierMask);
    EXPECT_FLOAT_EQ(ai->_agent->speed, 0);
    EXPECT_FLOAT_EQ(plank->currentHP, 100 - ai->сurrentDamage);
    EXPECT_FLOAT_EQ(playerHealth->currentHP, 100);
    EXPECT_LT(Distance(z->transform()->position(), stand), 0.01f);

    plank->ApplyDamage(1000);  // the last plank breaks on its next frame and frees its slot
    ai->needCheckPlank = true;
    Frames(2, kDt);
    EXPECT_FALSE(place->plankPlaces[0].onPlace);
    EXPECT_TRUE(ai->isPlayerHit) << "barrier mode is undone at the check after the plank broke";
    EXPECT_EQ(ai->barrierLayerMask, SmartZombieAI::kChaseMask);
    EXPECT_FALSE(ai->needCheckPlank);
}

// A hunter that stands while its approach's chase state is still chosen (it
// arrived at a wander point, lost the hunt and took it up again) takes its
// chase state up anew and walks on, instead of standing for good.
TEST_F(SmartZombieAITest, AHunterThatStoodStillWalksOn) {
    PlacePlayer({0, 0, 0});
    DamageManager* z = Zombie("zombie_runner", {0, 0, 20}, 180);
    SmartZombieAI* ai = AI(z);
    ai->isHumanTarget = true;
    ASSERT_TRUE(RunUntil([&] { return ai->stateAfterFind > 0 && ai->state == ai->stateAfterFind; }, 2));
    ai->state = 0;  // what an arrival does, with the chase state kept
    const float before = Gap(z, player);
    Seconds(3);
    EXPECT_NE(ai->state, 0);
    EXPECT_LT(Gap(z, player), before - 1.0f) << "it walks on";
}

// A zombie held at a barrier with planks that no longer faces it leaves
// barrier mode: held still there, it would stand for good.
TEST_F(SmartZombieAITest, AZombieTurnedAwayFromPlanksIsNoLongerHeld) {
    PlacePlayer({0, 0, -3});
    GameObject* window = GameObject::Create("Window");
    window->tag = "Door";
    window->layer = 16;
    window->transform()->SetPosition({0, 1.5f, 0});
    window->AddComponent<BoxCollider>()->size = {3, 3, 0.2f};
    GameObject* slot = GameObject::Create("Slot");
    auto* place = GameObject::Create("Place")->AddComponent<PlankPlace>();
    place->placeIndex = 7;
    place->plankPlaces = {{slot, true}};
    DamageManager* z = Zombie("zombie_walker", {0, 0, 1.5f}, 180);
    SmartZombieAI* ai = AI(z);
    ai->isHumanTarget = true;
    ai->_agent->updatePosition = false;
    ai->plankPlace = place;
    ai->needCheckPlank = true;
    Frames(1, kDt);
    ASSERT_FALSE(ai->isPlayerHit) << "facing the planks it is held";
    z->transform()->SetRotation(Quat::Euler(0, 0, 0));  // turned away from the window
    ai->needCheckPlank = true;
    Frames(1, kDt);
    EXPECT_TRUE(ai->isPlayerHit);
    EXPECT_EQ(ai->barrierLayerMask, SmartZombieAI::kChaseMask);
}
