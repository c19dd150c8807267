#pragma once
// Every switch between the menu and the game scene, and every reload after
// a death, goes through here: the scene's loading bar shows and animates for
// 1.5 s, then the target loads in the background and replaces the scene.
// One instance lives for the whole run; the copies later scenes bring along
// remove themselves.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class Image;
}  // namespace platform

namespace game {

class AdvertismentManager;

class LoadingScene : public platform::Behaviour {
public:
    platform::Ref<platform::Image> loadingBar;             // "LoadingBar", found at each load
    platform::Ref<platform::Animator> loadingBarAnimator;  // on the same object
    platform::Ref<AdvertismentManager> adManager;
    static inline bool _isInitialized = false;  // an instance is kept for this run

    void Awake() override;
    void Start() override;

    // The caller starts it on its own component: StartCoroutine(loading->LoadScene("GameScene", true)).
    platform::Routine LoadScene(std::string sceneName, bool needAd);
};

}  // namespace game
