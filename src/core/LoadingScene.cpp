/*
 * Keeps one loader alive across scenes and runs the timed switch to another scene. Awake decides
 * which instance survives, Start gives the survivor its ad manager, and LoadScene, started as a
 * coroutine, shows the bar, waits and then requests the load.
 */
#include "core/LoadingScene.h"

#include "platform/anim/Animator.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "services/AdvertismentManager.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kLoadingBar, "*", Object, "LoadingBar", "LoadingScene");

namespace {
constexpr float kBarSeconds = 1.5f;
}

void LoadingScene::Awake() {
    // The static flag outlives scenes, so each later copy sees it set and removes itself.
    if (_isInitialized) {
        Destroy(gameObject());
        return;
    }
    _isInitialized = true;
    DontDestroyOnLoad(gameObject());
}

void LoadingScene::Start() {
    // A copy destroyed in Awake can still be pending here, so it skips the search.
    if (!gameObject()->IsPendingDestroy()) adManager = FindObjectOfType<AdvertismentManager>();
}

// The name is taken by value because the coroutine uses it after the wait, when a caller's string
// could be gone.
Routine LoadingScene::LoadScene(std::string sceneName, bool needAd) {
    if (AdvertismentManager* ads = adManager.Get(); ads && needAd) ads->ShowSkippableVideo();
    // Searched on every call, since the loader outlives the scene that owned the previous bar.
    // Without a bar the wait and the load still happen.
    if (GameObject* bar = GameObject::Find("LoadingBar")) {
        loadingBar = bar->GetComponent<Image>();
        loadingBarAnimator = bar->GetComponent<Animator>();
        if (Image* image = loadingBar.Get()) image->SetEnabled(true);
        if (Animator* animator = loadingBarAnimator.Get()) animator->SetEnabled(true);
    }
    co_await WaitForSeconds{kBarSeconds};
    SceneManager::Instance().LoadSceneAsync(sceneName);
}

EMBERLINE_REGISTER(LoadingScene, platform::Behaviour) {
    t.Field("loadingBar", &LoadingScene::loadingBar)
        .Field("loadingBarAnimator", &LoadingScene::loadingBarAnimator)
        .Field("adManager", &LoadingScene::adManager)
        // The routine runs on the loader itself, as a menu button's would on its caller.
        .Method("LoadScene", 2,
                [](LoadingScene& self, const platform::Json& args, const platform::RefCodec&, platform::Json& result,
                   std::string& error) {
                    // Both types are checked before get, so a bad call returns an error text
                    // instead of throwing.
                    if (!args[0].is_string() || !args[1].is_boolean()) {
                        error = "expects a scene name and whether an ad may show (true/false)";
                        return false;
                    }
                    self.StartCoroutine(self.LoadScene(args[0].get<std::string>(), args[1].get<bool>()));
                    // The call returns right after starting the routine, so there is no outcome of
                    // the load to report.
                    result = nullptr;
                    return true;
                });
}

}  // namespace game
