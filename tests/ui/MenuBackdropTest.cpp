// The life behind the main menu, in the real menu scene: zombies wander, a
// tap (a left mouse press) kills one into a ragdoll or pushes its ragdoll
// again, a tap on a barrel blows it up with the zombies around it, and the
// helicopter flies to its point and is removed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "combat/ExplosiveBarrelScript.h"
#include "combat/RagdollZombie.h"
#include "core/BalanceSettings.h"
#include "core/GameplaySettings.h"
#include "core/LoadingScene.h"
#include "localization/Translate.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputEvents.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/net/NetworkReachability.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/UI.h"
#include "platform/ui/UISystem.h"
#include "services/AdvertismentManager.h"
#include "services/PromoSDK.h"
#include "support/EngineFixture.h"
#include "ui/MenuDamageManager.h"
#include "ui/MenuHelicopter.h"
#include "ui/MenuTouchScript.h"
#include "ui/MenuZombieAI.h"

using namespace platform;
using game::MenuDamageManager;

namespace {

// Loads the real menu scene with the engine's systems installed, on an in-memory store of its own.
// The helpers turn world positions into presses, so a test taps what the camera really sees.
class MenuBackdropTest : public EngineFixture {
protected:
    // Declared before `secure`, which is built on it, so that it is destroyed after it.
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<SecureStore> secure;

    // These statics outlive a scene. Left set, they would tell the next test's scene that its
    // managers already exist, and _instance would point at an object of the old one.
    static void ResetRunFlags() {
        game::LoadingScene::_isInitialized = false;
        game::AdvertismentManager::isInitialized = false;
        game::Translate::_isInitialized = false;
        game::GameplaySettings::_isInitialized = false;
        game::PromoSDK::_instance = nullptr;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        StoreOptions o;
        o.inMemory = true;
        store = KeyValueStore::Open("", o);
        secure = std::make_unique<SecureStore>(*store, "test-secret");
        KeyValueStore::SetCurrent(store.get());
        SecureStore::SetCurrent(secure.get());
        NetworkReachability::Override(Reachability::None);
        game::BalanceSettings::ResetForTests();
        ResetRunFlags();
        // The store is current and the flags are clear by now, and the systems go in before the
        // load, because the scene's objects start working with them as soon as it is built.
        InstallSceneLoader();
        InstallServices();
        InstallPhysics();
        InstallUI();
        InstallNavigation();
        InstallAnimation();
        InstallAudio(false);
        InstallRender(false);
        // A failed load is fatal here, so the test body is skipped, while TearDown still runs.
        ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("MenuScene"));
    }
    void TearDown() override {
        // The scene is taken down while the stores are still current, so objects that save on
        // their way out still find them.
        EngineFixture::TearDown();
        ResetRunFlags();
        game::BalanceSettings::ResetForTests();
        NetworkReachability::Override(std::nullopt);
        SecureStore::SetCurrent(nullptr);
        KeyValueStore::SetCurrent(nullptr);
    }
    static GameObject* Obj(const char* name) { return GameObject::Find(name); }
    static int HitEffects() {
        int n = 0;
        // A puff that is already marked for destruction may still be in the list, so it is left
        // out of the count.
        for (GameObject* o : ActiveScene().Objects())
            if (o && o->name == "MenuHitEffect" && o->activeInHierarchy() && !o->IsPendingDestroy()) ++n;
        return n;
    }
    // A left mouse press at the screen point of a world position, seen by the next frame.
    static bool PressAt(Vec3 world) {
        // A depth of zero or less means that the point lies behind the camera, where its x and y
        // are no place to tap.
        const Vec3 s = Camera::main()->WorldToScreenPoint(world);
        if (s.z <= 0 || UI::HitTest({s.x, s.y}) != nullptr) return false;  // behind a button: not a world tap
        InputEvents::Instance().AddPointer({0, PointerPhase::Down, {s.x, s.y}, {}});
        // The press is handled within this frame, so its direct effects can be checked on return.
        // No release is sent.
        Frames(1);
        return true;
    }
    // A point of the zombie's body (any bone) that the camera sees clear of the menu's
    // widgets and that a ray through it reaches on this zombie.
    static bool ClearTapPoint(GameObject* z, Vec3& out) {
        // Walks the whole hierarchy breadth first, with the root at the front. The list grows
        // while it is read, so the loop goes by index: push_back may move the elements and would
        // break an iterator.
        std::vector<Transform*> parts{z->transform()};
        for (size_t i = 0; i < parts.size(); ++i)
            for (Transform* c : parts[i]->children()) parts.push_back(c);
        auto* health = z->GetComponent<MenuDamageManager>();
        for (Transform* t : parts) {
            // The root is tried 1.1 units above its origin, a bone at its own position.
            const Vec3 at = t == z->transform() ? t->position() + Vec3{0, 1.1f, 0} : t->position();
            const Vec3 s = Camera::main()->WorldToScreenPoint(at);
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > Screen::width() || s.y > Screen::height()) continue;
            if (UI::HitTest({s.x, s.y}) != nullptr) continue;
            const Ray ray = Camera::main()->ScreenPointToRay({s.x, s.y});
            RaycastHit hit;
            // The first thing the ray meets must belong to this very zombie; another zombie or a
            // barrel in front rules the point out.
            if (Physics::Raycast(ray.origin, ray.direction, hit) && hit.gameObject()->CompareTag("Enemy") &&
                hit.gameObject()->GetComponentInParent<MenuDamageManager>() == health) {
                // The bone's position is given back, not the hit point. PressAt projects it to the
                // same screen point, so the tap follows the ray tested here.
                out = at;
                return true;
            }
        }
        return false;
    }
    // Takes the first in this order that can be tapped. `at` is set only when one is found;
    // otherwise the result is null.
    static GameObject* TappableZombie(Vec3& at) {
        for (const char* name : {"MenuZombie_1", "MenuZombie_2", "MenuZombie_3", "MenuZombie_4", "MenuZombie_5"})
            if (ClearTapPoint(Obj(name), at)) return Obj(name);
        return nullptr;
    }
};

}  // namespace

TEST(MenuZombieStates, EachTypeDrawsFromItsOwnStates) {
    struct Case {
        int type;
        std::set<int> states;
    };
    // The expected sets are for a draw that may stand still (`true`). With `false`, state 0 drops
    // out if the type has another: type 1 goes from {0, 3} to {3}, while type 4 keeps {0}.
    const Case cases[] = {{0, {0, 1, 2}}, {2, {0, 1, 2}}, {1, {0, 3}}, {3, {0, 5}}, {4, {0}}, {10, {0}}};
    for (const Case& c : cases) {
        std::set<int> seen, moving;
        // The draw is random, so it is repeated until missing a state is practically impossible:
        // with three equally likely states, one stays unseen with a chance of about (2/3) to the
        // power of 300.
        for (int i = 0; i < 300; ++i) {
            seen.insert(game::MenuZombieAI::ZombieState(c.type, true));
            moving.insert(game::MenuZombieAI::ZombieState(c.type, false));
        }
        EXPECT_EQ(seen, c.states) << "type " << c.type;
        std::set<int> expectedMoving = c.states;
        if (c.states.size() > 1) expectedMoving.erase(0);
        EXPECT_EQ(moving, expectedMoving) << "type " << c.type;
    }
}

TEST_F(MenuBackdropTest, ZombiesWanderButATypeWithoutAMovingStateStands) {
    auto* still = Obj("MenuZombie_3")->GetComponent<game::MenuZombieAI>();
    still->zombieType = 4;
    std::vector<Vec3> before;
    const auto zombies = FindObjectsOfType<game::MenuZombieAI>();
    ASSERT_EQ(zombies.size(), 5u);
    // `before` runs parallel to `zombies`; both are read by the same index below.
    for (auto* z : zombies) before.push_back(z->transform()->position());
    Frames(900);
    int moved = 0;
    for (size_t i = 0; i < zombies.size(); ++i) {
        const float d = Distance(zombies[i]->transform()->position(), before[i]);
        if (zombies[i] == still)
            EXPECT_LT(d, 0.05f) << "type 4 only ever stands";
        else if (d > 1.0f)
            ++moved;
    }
    // Two of the other four are enough, since wandering is random and a zombie may pause or end
    // near its start.
    EXPECT_GE(moved, 2) << "the others walk about within 15 s";
    EXPECT_EQ(still->state, 0);
}

TEST_F(MenuBackdropTest, ATapKillsAZombieIntoARagdollAndASecondTapPushesItAgain) {
    Frames(2);
    // A press that meets nothing tagged changes nothing (the sky above the fence, left of the title).
    ASSERT_TRUE(PressAt(Camera::main()->transform()->position() + Vec3{-30, 18, 60}));
    EXPECT_EQ(HitEffects(), 0);
    Vec3 body;
    // Chosen at run time because the zombies wander. The point is pressed without a frame in
    // between, or the zombie could have walked away from it.
    GameObject* zombie = TappableZombie(body);
    ASSERT_NE(zombie, nullptr) << "some zombie stands clear of the buttons";
    auto* health = zombie->GetComponent<MenuDamageManager>();
    auto* ragdoll = zombie->GetComponent<game::RagdollZombie>();
    ASSERT_TRUE(PressAt(body));
    EXPECT_EQ(HitEffects(), 1) << "a blood puff where the shot landed";
    // The hit points are gone within the press's own frame; the death and the ragdoll are checked
    // one frame later.
    EXPECT_EQ(health->HP, 0);
    EXPECT_GT(health->damageForce.Length(), 2000.0f) << "the shot's push is kept for the fall";
    Frames(1);
    EXPECT_TRUE(health->isDead);
    EXPECT_TRUE(ragdoll->isRagdolled);
    EXPECT_FALSE(health->damageExplosion);

    // The body falls and comes to rest (the first puff is gone by then); a tap on it
    // pushes the ragdoll again and leaves another puff.
    Frames(180);
    EXPECT_EQ(HitEffects(), 0) << "puffs go after 2 s";
    // Measured on a bone, because a ragdoll moves its bones and the root need not follow.
    GameObject* spine = zombie->FindChild("Spine_jnt");
    const Vec3 spineAt = spine->transform()->position();
    Vec3 at;
    // The body now lies elsewhere and in another pose, so the earlier point is of no use.
    ASSERT_TRUE(ClearTapPoint(zombie, at)) << "the body lies where a tap reaches it";
    ASSERT_TRUE(PressAt(at));
    EXPECT_EQ(HitEffects(), 1);
    // A hit on a dead zombie pushes it but does not take the hit points below zero.
    EXPECT_EQ(health->HP, 0);
    EXPECT_EQ(FindObjectOfType<game::MenuTouchScript>()->damageManager.Get(), health);
    Frames(10);
    EXPECT_GT(Distance(spine->transform()->position(), spineAt), 0.05f) << "the push moved the resting body";
}

TEST_F(MenuBackdropTest, ATappedBarrelBlowsUpWithTheZombiesAroundIt) {
    Frames(2);
    GameObject* barrel = Obj("MenuBarrel_1");
    ASSERT_NE(barrel, nullptr);
    GameObject* near = Obj("MenuZombie_1");                    // starts a metre or two from the barrels
    near->GetComponent<game::MenuZombieAI>()->zombieType = 4;  // and stays there
    ASSERT_TRUE(PressAt(barrel->transform()->position()));
    // The tap only lights the fuse: the barrel is marked at once and is still in the scene.
    EXPECT_TRUE(barrel->GetComponent<game::ExplosiveBarrelScript>()->explode);
    // 0.67 s has to cover both fuses, the tapped barrel's and that of the one its blast sets off.
    Frames(40);
    EXPECT_EQ(Obj("MenuBarrel_1"), nullptr) << "gone after its fuse";
    EXPECT_EQ(Obj("MenuBarrel_2"), nullptr) << "the blast set off the other one";
    auto* health = near->GetComponent<MenuDamageManager>();
    EXPECT_TRUE(health->isDead);
    // This flag tells a death by blast from one by shot, where it stays false.
    EXPECT_TRUE(health->damageExplosion);
    EXPECT_GT(health->explosionForce, 0);
    // Only 0.67 s have passed and a puff lasts 2 s, so one made by the tap would still be counted.
    EXPECT_EQ(HitEffects(), 0) << "a barrel takes no blood puff";
}

TEST_F(MenuBackdropTest, TheHelicopterEasesToItsPointAndIsRemoved) {
    Frames(1);
    GameObject* heli = Obj("Helicopter");
    ASSERT_NE(heli, nullptr);
    // Copied now, so that the distances below compare against one fixed target.
    const Vec3 point = Obj("HelicopterPoint")->transform()->position();
    auto* script = heli->GetComponent<game::MenuHelicopter>();
    EXPECT_EQ(script->point, point);
    Transform* rotor = heli->FindChild("Rotor_Main")->transform();
    const Quat r0 = rotor->localRotation();
    float last = Distance(heli->transform()->position(), point);
    Frames(30);
    const float now = Distance(heli->transform()->position(), point);
    EXPECT_LT(now, last);
    // Each frame leaves 1 - 0.2/60 = 0.99667 of the distance, and 30 frames leave 0.905 of it: 100
    // units become about 90.5.
    EXPECT_NEAR(now, last * std::pow(1 - 0.2f / 60, 30), 0.5f) << "a fifth of the way left per second";
    EXPECT_FALSE(rotor->localRotation() == r0);
    // 1200 frames leave about 1.8% of the way, so a start up to some 270 units off ends within the
    // 5 units.
    Frames(60 * 20);
    EXPECT_EQ(Obj("Helicopter"), nullptr) << "removed once within 5 units";
}
