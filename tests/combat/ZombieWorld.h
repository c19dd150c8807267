/*
 * Builds the scene that the combat tests run in and clears up after it. SetUp prepares the
 * process-wide services first, from stores and balance tables to physics and rendering, and then
 * BuildLevel fills an empty scene. There, the player and the controller stay inactive until their
 * settings are in place, and the player is switched on last, when the HUD and the controller
 * exist. Tests then add enemies with Zombie or PooledZombie and let time pass in fixed frames with
 * Seconds or RunUntil. The raw pointers refer to objects of the scene and are not owned here.
 */
#pragma once
// A small combat level built in code for the zombie tests: a 300 m floor
// with its navmesh, the player (capsule, kinematic body, health, a camera
// looking along +Z with the radiation grain), the HUD objects the zombies
// and the health component look up, a gameplay controller with a base and
// one combat level, and helpers that bring real zombie prefabs into play.
#include <memory>
#include <string>
#include <vector>

#include "combat/DamageManager.h"
#include "combat/RagdollZombie.h"
#include "combat/SmartZombieAI.h"
#include "core/BalanceSettings.h"
#include "core/GameplayManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/fx/FilmGrain.h"
#include "platform/input/FirstPersonController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/net/NetworkReachability.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"
#include "support/EngineFixture.h"

class ZombieWorld : public EngineFixture {
protected:
    // Game time advances by this much a frame, whatever the real speed of the machine.
    static constexpr float kDt = 1.0f / 60.0f;

    // Declared before secure, which is built on it: members are destroyed in reverse order, so the
    // secure store goes first.
    std::unique_ptr<platform::KeyValueStore> store;
    std::unique_ptr<platform::SecureStore> secure;
    platform::GameObject* player = nullptr;
    platform::GameObject* mainCamera = nullptr;
    game::DamageManager* playerHealth = nullptr;
    game::GameplayManager* gm = nullptr;
    platform::WidgetGroup* redScreen = nullptr;
    platform::WidgetGroup* dirtScreen = nullptr;
    platform::GameObject* itemsCamera = nullptr;
    platform::GameObject* canvas = nullptr;
    platform::Text* hudTimer = nullptr;  // the controller writes the zombie count here
    // Error lines in the order they were logged, so front() is the first one and usually the cause
    // of the others.
    std::vector<std::string> logErrors;

    void SetUp() override {
        EngineFixture::SetUp();
        platform::StoreOptions o;
        o.inMemory = true;
        store = platform::KeyValueStore::Open("", o);
        secure = std::make_unique<platform::SecureStore>(*store, "test-secret");
        platform::KeyValueStore::SetCurrent(store.get());
        platform::SecureStore::SetCurrent(secure.get());
        game::BalanceSettings::ResetForTests();
        // With no network the tables come from the shipped copy and no server is asked.
        platform::NetworkReachability::Override(platform::Reachability::None);
        ASSERT_TRUE(game::BalanceSettings::GetSettings());
        // Installed after the tables are loaded, so errors from that load are not collected. The
        // sink captures this, so TearDown has to take it out before the fixture goes.
        platform::Log::SetSink([this](platform::LogLevel level, std::string_view line) {
            if (level == platform::LogLevel::Error) logErrors.emplace_back(line);
        });

        platform::InstallPhysics();
        platform::InstallNavigation();
        platform::NavigationSystem::Get()->SetCacheDirectory("");
        platform::InstallAnimation();
        platform::InstallAudio(false);
        platform::InstallRender(false);
        platform::SceneManager::Instance().ReplaceWithEmpty("ZombieWorld");
        BuildLevel();
    }

    void TearDown() override {
        // The base class goes first, while the sink and the stores are still in place. The
        // current-store pointers are cleared before the unique_ptr members free what they point
        // to.
        EngineFixture::TearDown();
        platform::Log::SetSink({});
        platform::NetworkReachability::Override(std::nullopt);
        game::BalanceSettings::ResetForTests();
        platform::SecureStore::SetCurrent(nullptr);
        platform::KeyValueStore::SetCurrent(nullptr);
    }

    // What the scene offers before any zombie: floor, player, HUD, controller.
    void BuildLevel() {
        using namespace platform;
        GameObject* floor = GameObject::Create("Floor");
        // A centre at -0.5 and a height of 1 put the walking surface at y = 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {300, 1, 300};
        // Built before the player and the HUD exist, so the navmesh describes the bare floor.
        NavigationSystem::Get()->RebuildScene(ActiveScene());

        player = GameObject::Create("Player");
        player->tag = "Player";
        auto* capsule = player->AddComponent<CapsuleCollider>();
        // Centre 0.9 and height 1.8 put the feet at the player's origin, on the floor.
        capsule->center = {0, 0.9f, 0};
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        auto* body = player->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        body->useGravity = false;
        // Inactive while its components are added, so the health component does not start before
        // isPlayer and HP are set. It is switched on again at the end of this method.
        player->SetActive(false);
        playerHealth = player->AddComponent<game::DamageManager>();
        playerHealth->isPlayer = true;
        playerHealth->HP = 100;
        mainCamera = GameObject::Create("MainCamera", player->transform());
        mainCamera->tag = "MainCamera";
        mainCamera->transform()->SetLocalPosition({0, 1.6f, 0});
        mainCamera->AddComponent<Camera>();
        mainCamera->AddComponent<FilmGrain>()->SetEnabled(false);
        itemsCamera = GameObject::Create("ItemsCamera", player->transform());
        player->AddComponent<FirstPersonController>();

        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* red = GameObject::Create("RedScreen", canvas->transform());
        redScreen = red->AddComponent<WidgetGroup>();
        redScreen->SetAlpha(0);
        GameObject* dirt = GameObject::Create("DirtScreen", canvas->transform());
        dirtScreen = dirt->AddComponent<WidgetGroup>();
        dirtScreen->SetAlpha(0);
        GameObject::Create("AddPosition", canvas->transform())->transform()->SetLocalPosition({700, 300, 0});
        GameObject* money = GameObject::Create("AddMoneyText", canvas->transform());
        money->AddComponent<Text>();
        money->SetActive(false);

        // A base and one combat level; both spawn points where the player stands.
        std::vector<game::Levels> levels;
        // The index goes into the object names and serialNumber alike. Index 0, the base, gets no
        // gun shop doors.
        for (int i = 0; i < 2; ++i) {
            GameObject* root = GameObject::Create("Level_" + std::to_string(i));
            GameObject::Create("Player_Spawn_Level_" + std::to_string(i), root->transform());
            if (i > 0) {
                GameObject::Create("Door_GunShop_" + std::to_string(i), root->transform());
                GameObject::Create("Door_GunShop_Block_" + std::to_string(i), root->transform());
            }
            game::Levels l;
            l.level = root;
            l.isOpen = true;
            l.serialNumber = i;
            levels.push_back(l);
        }
        GameObject* host = GameObject::Create("GameplayManager");
        // Kept inactive until levels and timerForPlayer are filled in, so the controller does not
        // start without them.
        host->SetActive(false);
        gm = host->AddComponent<game::GameplayManager>();
        gm->levels = levels;
        hudTimer = GameObject::Create("TimerForPlayer", canvas->transform())->AddComponent<Text>();
        gm->timerForPlayer = hudTimer;
        host->SetActive(true);
        player->SetActive(true);
        Frames(1, kDt);  // the controller starts at the base
    }

    // A real zombie prefab in play at `at` (yaw 0 faces +Z), started as a
    // spawner would and one frame old, so its own first start is behind it.
    game::DamageManager* Zombie(const std::string& prefab, platform::Vec3 at, float yawDegrees = 0) {
        platform::GameObject* z = platform::Prefabs::Instantiate(prefab, at, platform::Quat::Euler(0, yawDegrees, 0));
        // Null is passed on, so that a caller can assert on it before using the zombie.
        if (!z) return nullptr;
        auto* health = z->GetComponent<game::DamageManager>();
        health->RestartZombie();
        Frames(1, kDt);
        return health;
    }
    // The same, inactive: a pool entry.
    platform::GameObject* PooledZombie(const std::string& prefab, const std::string& slot) {
        // The holder carries the slot name and becomes the zombie's parent; the zombie itself is
        // returned. No frame runs and RestartZombie is not called, unlike in Zombie.
        platform::GameObject* holder = platform::GameObject::Create(slot);
        platform::GameObject* z =
            platform::Prefabs::Instantiate(prefab, {0, 0, 0}, platform::Quat::Identity(), holder->transform());
        z->SetActive(false);
        return z;
    }

    static game::SmartZombieAI* AI(game::DamageManager* z) { return z->GetComponent<game::SmartZombieAI>(); }
    static game::RagdollZombie* Ragdoll(game::DamageManager* z) { return z->GetComponent<game::RagdollZombie>(); }

    void PlacePlayer(platform::Vec3 at, float yawDegrees = 0) {
        // Moves the transform with no frame run, so a ray cast straight afterwards needs
        // Physics::SyncTransforms first.
        player->transform()->SetPositionAndRotation(at, platform::Quat::Euler(0, yawDegrees, 0));
    }
    // Rounds to the nearest frame: 3 s / kDt comes out just under 180, which the cast alone would
    // cut to 179. For 0 s no frame runs.
    static void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f), kDt); }
    // Runs frames until `done` holds or `seconds` pass; true when it held.
    template <typename F>
    static bool RunUntil(F done, float seconds) {
        // Cut off and not rounded as in Seconds, so the wait can be one frame shorter than asked.
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames; ++i) {
            // Checked before each frame, so a condition that already holds costs no time; the
            // check after the loop covers what the last frame brought about.
            if (done()) return true;
            Frames(1, kDt);
        }
        return done();
    }
};
