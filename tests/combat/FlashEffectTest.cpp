// The flashbang's blind on the player: the white screen at once, its hold and
// its fade, who is caught by it, a second bang during a blind, a paused game;
// and the game scene's player, overlay and flashbang template as shipped.
#include <string>
#include <vector>

#include "WeaponWorld.h"
#include "combat/FlashEffect.h"
#include "combat/GrenadeScript.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/assets/SceneDocument.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

class FlashEffectTest : public WeaponWorld {
protected:
    game::FlashEffect* flash = nullptr;
    Image* screen = nullptr;
    AudioSource* ring = nullptr;
    GameObject* handGrenade = nullptr;

    void SetUp() override {
        WeaponWorld::SetUp();
        // The overlay is found by its name, as in the game scene.
        GameObject* white = GameObject::Create("FlashScreen", canvas->transform());
        screen = white->AddComponent<Image>();
        screen->raycastTarget = false;
        GameObject* ears = GameObject::Create("FlashRing", player->transform());
        ears->SetActive(false);
        ring = ears->AddComponent<AudioSource>();
        ring->clip = "flash_ring";
        ring->playOnAwake = false;
        ears->SetActive(true);
        flash = player->AddComponent<game::FlashEffect>();
        flash->ringSound = ring;
        handGrenade = Weapon("weapon_handgrenade");
        PlacePlayer({0, 0, 0});
        Physics::SyncTransforms();
    }

    // A live copy of one of the hand grenade's templates, dropped straight down at `at`.
    game::GrenadeScript* Throw(const std::string& templateName, Vec3 at) {
        Transform* t = handGrenade->transform()->Find("Templates/" + templateName);
        if (!t) return nullptr;
        GameObject* copy = Instantiate(*t->gameObject(), at, Quat::Euler(90, 0, 0));
        copy->SetActive(true);
        return copy->GetComponent<game::GrenadeScript>();
    }
    bool WaitForBlind(float seconds) {
        return RunUntil([this] { return flash->isBlinded(); }, seconds);
    }
};

TEST_F(FlashEffectTest, FlashbangWhitesTheScreenAtOnceHoldsItThenFadesItAway) {
    playerHealth->currentHP = 100;
    game::GrenadeScript* bang = Throw("Flashbang", {3, 0.3f, 0});
    ASSERT_NE(bang, nullptr);
    EXPECT_TRUE(bang->isFlashbang);
    Seconds(bang->grenadeTimer - 0.2f);
    EXPECT_FALSE(flash->isBlinded()) << "nothing before the fuse runs out";
    EXPECT_FLOAT_EQ(screen->color.a, 0);
    ASSERT_TRUE(WaitForBlind(0.5f));
    EXPECT_FLOAT_EQ(screen->color.a, 1) << "white at once";
    EXPECT_TRUE(ring->isPlaying());
    EXPECT_FLOAT_EQ(100 - playerHealth->currentHP, 10) << "a grenade's small share of the blast";

    // Every frame of the blind: fully white through the hold, then lighter
    // frame by frame, and clear with the flag down once the fade is over.
    const float hold = flash->holdTime, fade = flash->fadeTime;
    float previous = 1, startedAt = Time::time() - flash->blindTime();
    bool fadedOut = false;
    while (Time::time() - startedAt < hold + fade + 0.2f) {
        Frames(1, kDt);
        const float t = Time::time() - startedAt, a = screen->color.a;
        SCOPED_TRACE(t);
        if (t < hold - 1e-3f) {
            ASSERT_FLOAT_EQ(a, 1);
        } else if (t < hold + fade - 1e-3f) {
            ASSERT_TRUE(flash->isBlinded());
            ASSERT_LT(a, previous + 1e-6f);
            ASSERT_NEAR(a, 1 - (t - hold) / fade, 0.02f);
        } else if (t > hold + fade + 1e-3f) {
            fadedOut = true;
            ASSERT_FLOAT_EQ(a, 0);
            ASSERT_FALSE(flash->isBlinded()) << "the next bang blinds again";
        }
        previous = a;
    }
    EXPECT_TRUE(fadedOut);
    EXPECT_FALSE(ring->isPlaying());
}

TEST_F(FlashEffectTest, OnlyAFlashbangWithinItsRadiusBlinds) {
    struct Case {
        const char* what;
        const char* templateName;
        Vec3 at;
        bool blinds;
    } cases[] = {
        {"flashbang 3 m away", "Flashbang", {3, 0.3f, 0}, true},
        {"flashbang well outside its radius", "Flashbang", {0, 0.3f, 40}, false},
        {"plain grenade 3 m away", "Grenade", {3, 0.3f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flash->SetBlinded(false);
        game::GrenadeScript* g = Throw(c.templateName, c.at);
        ASSERT_NE(g, nullptr);
        if (g->isFlashbang && !c.blinds) {
            ASSERT_GT(c.at.Length(), g->radius + 5) << "out of range after a bounce too";
        }
        Ref<GameObject> grenade = g->gameObject();
        ASSERT_TRUE(RunUntil([&] { return !grenade; }, g->grenadeTimer + 1)) << "it went off";
        EXPECT_EQ(flash->isBlinded(), c.blinds);
        EXPECT_FLOAT_EQ(screen->color.a, c.blinds ? 1.0f : 0.0f);
        EXPECT_EQ(ring->isPlaying(), c.blinds);
    }
}

TEST_F(FlashEffectTest, SecondFlashbangDuringABlindChangesNothingOneAfterItBlindsAfresh) {
    const float hold = flash->holdTime, fade = flash->fadeTime;
    game::GrenadeScript* first = Throw("Flashbang", {3, 0.3f, 0});
    ASSERT_NE(first, nullptr);
    const float fuse = first->grenadeTimer;
    ASSERT_TRUE(WaitForBlind(fuse + 0.5f));
    const float firstAt = Time::time() - flash->blindTime();
    // The second one goes off half a second into the fade: the player is still blinded.
    Seconds(hold + 0.5f - fuse);
    Ref<GameObject> second = Throw("Flashbang", {-3, 0.3f, 0})->gameObject();
    ASSERT_TRUE(RunUntil([&] { return !second; }, fuse + 1)) << "it went off";
    EXPECT_LT(screen->color.a, 0.95f) << "the first blind goes on fading";
    EXPECT_NEAR(Time::time() - flash->blindTime(), firstAt, 1e-3f) << "and keeps its start";
    Seconds(firstAt + hold + fade + 0.1f - Time::time());
    EXPECT_FALSE(flash->isBlinded()) << "it ends when the first one would";
    EXPECT_FLOAT_EQ(screen->color.a, 0);

    // Once it is over, the next bang blinds again from the start.
    game::GrenadeScript* third = Throw("Flashbang", {0, 0.3f, 3});
    ASSERT_TRUE(WaitForBlind(third->grenadeTimer + 0.5f));
    EXPECT_FLOAT_EQ(screen->color.a, 1);
    EXPECT_LT(ring->time(), 0.1f) << "the ringing starts over";
}

TEST_F(FlashEffectTest, PausedGameKeepsTheFlashAndSwitchingItOffClearsTheScreen) {
    flash->SetBlinded(true);
    Seconds(flash->holdTime + 1);
    const float during = screen->color.a;
    ASSERT_GT(during, 0);
    ASSERT_LT(during, 1);
    Time::SetTimeScale(0);
    Frames(300, kDt);
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(screen->color.a, during) << "game time stood still, so did the flash";
    EXPECT_TRUE(flash->isBlinded());

    // A player switched off mid-blind leaves no white screen behind.
    flash->SetEnabled(false);
    EXPECT_FALSE(flash->isBlinded());
    EXPECT_FLOAT_EQ(screen->color.a, 0);
    EXPECT_FALSE(ring->isPlaying());
}

// The shipped game scene: the player's flash effect is wired to a clear,
// full-screen overlay that lets taps through and sits over the HUD but under
// the windows, its ringing clip exists, and a flashbang template is there.
class FlashEffectSceneTest : public EngineFixture {};

TEST_F(FlashEffectSceneTest, GameScenePlayerHasItsFlashEffectAndAFlashbangTemplate) {
    std::string error;
    auto doc = SceneFiles::ReadScene("GameScene", error);
    ASSERT_TRUE(doc) << error;
    Scene scene("GameScene");
    BuildResult result;
    ASSERT_TRUE(SceneBuilder::BuildScene(*doc, scene, result));

    GameObject* player = scene.FindByPath("/Player");
    ASSERT_NE(player, nullptr);
    auto* flash = player->GetComponent<game::FlashEffect>();
    ASSERT_NE(flash, nullptr);
    GameObject* overlay = scene.FindByPath("/Canvas/FlashScreen");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(flash->flashScreen.Get(), overlay->GetComponent<Image>());
    ASSERT_TRUE(flash->flashScreen);
    EXPECT_EQ(flash->flashScreen->color, Color(1, 1, 1, 0));
    EXPECT_FALSE(flash->flashScreen->raycastTarget);
    auto* rect = overlay->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin(), Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Vec2(1, 1));
    EXPECT_EQ(rect->sizeDelta(), Vec2(0, 0));
    const int at = overlay->transform()->GetSiblingIndex();
    for (const char* below : {"RedScreen", "DirtScreen", "PlayerHUD", "TouchLayout"})
        EXPECT_LT(scene.FindByPath(std::string("/Canvas/") + below)->transform()->GetSiblingIndex(), at) << below;
    for (const char* above : {"GameMenu", "DeadWindow"})
        EXPECT_GT(scene.FindByPath(std::string("/Canvas/") + above)->transform()->GetSiblingIndex(), at) << above;
    ASSERT_TRUE(flash->ringSound);
    EXPECT_NE(AudioClips::Find(flash->ringSound->clip), nullptr);
    EXPECT_GT(flash->holdTime, 0);
    EXPECT_GT(flash->fadeTime, 0);

    std::vector<game::GrenadeScript*> flashbangs;
    for (GameObject* o : scene.Objects())
        if (auto* g = o->GetComponent<game::GrenadeScript>(); g && g->isFlashbang) flashbangs.push_back(g);
    ASSERT_FALSE(flashbangs.empty());
    for (game::GrenadeScript* g : flashbangs) {
        EXPECT_FALSE(g->isSmokeGrenade);
        EXPECT_TRUE(g->explosionConcreteTemplate) << "a burst to show";
    }
}

}  // namespace
