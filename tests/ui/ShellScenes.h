/*
 * Test fixture that replaces the scene manager's source with one that assembles scenes from
 * objects in code. SetUp prepares a fresh store, settings and services, then installs the source;
 * a later LoadNow goes through its prepare and build callbacks into BuildGameScene or
 * BuildMenuScene. Tests then reach the result through Gui, Gm and Obj. Much of the state touched
 * is process-wide, so TearDown puts it back for the next test.
 */
#pragma once
// Menu and game scenes built in code, loadable by name like the real ones:
// the run-long components, the loading bar, the windows of the game scene
// as animated panels, the touch controls and a gameplay controller.
#include <memory>
#include <string>

#include "core/BalanceSettings.h"
#include "core/GameplayManager.h"
#include "core/LoadingScene.h"
#include "localization/Translate.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/AdBridge.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"
#include "services/AdvertismentManager.h"
#include "support/EngineFixture.h"
#include "ui/GUIManager.h"

class ShellFixture : public EngineFixture {
protected:
    std::unique_ptr<platform::KeyValueStore> store;
    // Built on a reference to the store, so it is declared after it: members are destroyed in
    // reverse order and this one goes first.
    std::unique_ptr<platform::SecureStore> secure;
    platform::SceneSource savedSource;
    // Both counters go up on each build, so loading the same scene twice gives 2. They start at 0
    // for each test, since every test gets its own fixture object.
    int gameSceneBuilds = 0;
    int menuSceneBuilds = 0;

    // An empty store, as on a first start.
    void FreshStore() {
        platform::StoreOptions o;
        o.inMemory = true;
        auto next = platform::KeyValueStore::Open("", o);
        auto nextSecure = std::make_unique<platform::SecureStore>(*next, "test-secret");
        // The new pair becomes current before the old one is released by the moves below, so the
        // globals do not point at a destroyed store. Moving a unique_ptr leaves the object's
        // address unchanged.
        platform::KeyValueStore::SetCurrent(next.get());
        platform::SecureStore::SetCurrent(nextSecure.get());
        store = std::move(next);
        secure = std::move(nextSecure);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        FreshStore();
        // Tests start offline; TearDown lifts the override with nullopt.
        platform::NetworkReachability::Override(platform::Reachability::None);
        game::BalanceSettings::ResetForTests();
        ASSERT_TRUE(game::BalanceSettings::GetSettings());
        ResetRunFlags();
        platform::InstallAnimation();
        platform::InstallServices();
        // Kept before SetSource replaces it, so that TearDown can restore it.
        savedSource = platform::SceneManager::Instance().source();
        platform::SceneSource source;
        // The prepared data is just the scene name, passed on as an untyped pointer. The build
        // callback casts it back to std::string, so the two types must change together.
        source.prepare = [](const std::string& name, std::string&) { return std::make_shared<std::string>(name); };
        source.build = [this](const std::shared_ptr<const void>& p, platform::Scene& scene, std::string&) {
            const std::string& name = *static_cast<const std::string*>(p.get());
            // Any other name gets the menu scene, so a misspelled name still loads and shows up
            // only in menuSceneBuilds.
            if (name == "GameScene") {
                ++gameSceneBuilds;
                BuildGameScene(scene);
            } else {
                ++menuSceneBuilds;
                BuildMenuScene(scene);
            }
            return true;
        };
        platform::SceneManager::Instance().SetSource(source);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The installed source captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        platform::SceneManager::Instance().SetSource(savedSource);
        ResetRunFlags();
        game::BalanceSettings::ResetForTests();
        platform::NetworkReachability::Override(std::nullopt);
        // The owning pointers release their objects only when the fixture is destroyed, so the
        // globals are cleared first.
        platform::SecureStore::SetCurrent(nullptr);
        platform::KeyValueStore::SetCurrent(nullptr);
    }
    // These flags are static and outlive a test, so they are cleared both before and after each
    // one.
    static void ResetRunFlags() {
        game::LoadingScene::_isInitialized = false;
        game::AdvertismentManager::isInitialized = false;
        game::Translate::_isInitialized = false;
    }

    // Without a parent the object is created at the root of the scene.
    static platform::GameObject* Make(platform::Scene& s, const char* name, platform::GameObject* parent = nullptr) {
        return s.CreateObject(name, parent ? parent->transform() : nullptr, true);
    }
    // The objects every scene brings: the run-long components and a loading bar.
    static void BuildCommon(platform::Scene& s) {
        Make(s, "LoadingScene")->AddComponent<game::LoadingScene>();
        Make(s, "AdvertismentManager")->AddComponent<game::AdvertismentManager>();
        Make(s, "Translate")->AddComponent<game::Translate>();
        platform::GameObject* bar = Make(s, "LoadingBar");
        // Image and animator start disabled while the bar object itself stays active.
        bar->AddComponent<platform::Image>()->SetEnabled(false);
        auto* a = bar->AddComponent<platform::Animator>();
        a->controller = "ui_pulse";
        a->SetEnabled(false);
    }
    static void BuildMenuScene(platform::Scene& s) {
        BuildCommon(s);
        Make(s, "MenuMarker");
    }
    // Returns a window that starts inactive, with its animator already in place.
    static platform::GameObject* Panel(platform::Scene& s, const char* name) {
        platform::GameObject* p = Make(s, name);
        p->AddComponent<platform::Animator>()->controller = "window";
        p->SetActive(false);
        return p;
    }
    static void BuildGameScene(platform::Scene& s) {
        BuildCommon(s);
        platform::GameObject* player = Make(s, "Player");
        player->tag = "Player";
        std::vector<game::Levels> levels;
        // Level i has its spawn point at local x = 10 * i, so Level_2 gets (20, 0, 1) under its
        // root. serialNumber equals the index in the vector, and all three levels are open.
        for (int i = 0; i < 3; ++i) {
            platform::GameObject* root = Make(s, ("Level_" + std::to_string(i)).c_str());
            Make(s, ("Player_Spawn_Level_" + std::to_string(i)).c_str(), root)
                ->transform()
                ->SetLocalPosition({10.0f * i, 0, 1});
            game::Levels l;
            l.level = root;
            l.isOpen = true;
            l.serialNumber = i;
            levels.push_back(l);
        }
        auto* gm = Make(s, "GameplayManager")->AddComponent<game::GameplayManager>();
        gm->levels = levels;
        platform::GameObject* hud = Make(s, "PlayerHUD");
        hud->AddComponent<platform::WidgetGroup>();
        gm->moneyText = Make(s, "MoneyText", hud)->AddComponent<platform::Text>();

        auto* gui = Make(s, "GUIManager")->AddComponent<game::GUIManager>();
        gui->playerHUD = hud->GetComponent<platform::WidgetGroup>();
        gui->itemsShortcuts = Make(s, "ItemsShortcuts")->AddComponent<platform::WidgetGroup>();
        // Order matters: the joystick must stay first, because controlJoystick is taken from index
        // 0.
        for (const char* c : {"Joystick", "ZoomButton", "ReloadButton", "ShopButton", "FireButton"})
            gui->playerControls.emplace_back(Make(s, c)->AddComponent<platform::WidgetGroup>());
        gui->controlJoystick = gui->playerControls[0];
        gui->gameMenu = Panel(s, "GameMenu");
        gui->deadWindow = Panel(s, "DeadWindow");
        gui->messageWindow = Panel(s, "MessageWindow");
        gui->taskPanel = Panel(s, "TaskPanel");
        // This text sits inside the dead window; there is no separate modal panel.
        gui->modalWindowText = Make(s, "ModalWindowText", gui->deadWindow.Get())->AddComponent<platform::Text>();
        gui->messageWindowText = Make(s, "MessageWindowText", gui->messageWindow.Get())->AddComponent<platform::Text>();
        // This label and the next are not assigned to any field here, so they can be found only
        // through the scene by name.
        Make(s, "RestartText", gui->deadWindow.Get())->AddComponent<platform::Text>();
        Make(s, "RecoveryText", gui->deadWindow.Get())->AddComponent<platform::Text>();
        // taskPanel is built the same way but is not part of this list.
        gui->panels = {gui->gameMenu, gui->deadWindow, gui->messageWindow};
    }

    // A failed ASSERT_TRUE returns from this helper only; the calling test records the failure but
    // runs on.
    void LoadNow(const char* name) { ASSERT_TRUE(platform::SceneManager::Instance().LoadSceneNow(name)); }
    // Searches anew on every call, so after another load it does not hand back a pointer
    // remembered from the earlier scene.
    static game::GUIManager* Gui() { return platform::FindObjectOfType<game::GUIManager>(); }
    static game::GameplayManager* Gm() { return platform::FindObjectOfType<game::GameplayManager>(); }
    // Needs an active scene, so call LoadNow first.
    static platform::GameObject* Obj(const char* path) {
        return platform::SceneManager::Instance().activeScene()->FindByPath(path);
    }
};
