/*
 * Runs the fade between levels as two flags that Update works through: needShowScreen darkens the
 * screen, and at full black the level is switched and needHideScreen takes over. A fade begins in
 * StartLoading, called by the exit trigger or from outside through the registered method. The
 * target is whatever levelIndex holds at the moment of the switch, so SetLevelIndex has to be
 * called before then.
 */
#include "core/LoadLevel.h"

#include "core/GameplayManager.h"
#include "core/TutorialHooks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/FirstPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/ui/WidgetGroup.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kNeedsBlackScreen, "GameScene", Object, "BlackScreen", "LoadLevel");
EMBERLINE_REQUIRE(kNeedsMapEntry, "GameScene", Object, "/LoadLevels/LoadLevelShop", "GUILevelItemCollector");

namespace {
// At 0.02 s a frame alpha moves by 0.01, which makes 100 frames each way.
constexpr float kFadeSpeed = 0.5f;  // alpha per second: two seconds each way
}

void LoadLevel::Start() {
    gameManager = FindObjectOfType<GameplayManager>();
    playerController = FindObjectOfType<FirstPersonController>();
    tutorialManager_ = tutorial::Find();
    mainAudioSource = GetComponent<AudioSource>();
    if (GameObject* screen = GameObject::Find("BlackScreen")) blackScreen = screen->GetComponent<WidgetGroup>();
}

void LoadLevel::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    const GameplayManager* gm = gameManager.Get();
    // On the base the trigger does nothing; in a hall it is closed during a wave.
    if (!gm || gm->currentLevel <= 0 || gm->isWave) return;
    // A fade already on its way is not started again.
    if (needShowScreen) return;
    StartLoading();
}

void LoadLevel::SetLevelIndex(int index) { levelIndex = index; }

void LoadLevel::Movement(bool on) {
    // Looks the controller up again when the reference is empty, so a player that appeared after
    // Start is still found.
    if (!playerController) playerController = FindObjectOfType<FirstPersonController>();
    if (FirstPersonController* c = playerController.Get()) c->MovementPlayerSwitch(on);
}

void LoadLevel::StartLoading() {
    // There is no check for a running fade here; that guard is in OnTriggerEnter. A call during
    // the fade back cancels it and starts again from a clear screen.
    needShowScreen = true;
    needHideScreen = false;
    if (WidgetGroup* g = blackScreen.Get()) g->SetAlpha(0);
    Movement(false);
    if (!sounds.empty())
        if (AudioSource* a = mainAudioSource.Get())
            a->PlayOneShot(sounds[static_cast<size_t>(Random::Range(0, static_cast<int>(sounds.size())))]);
}

void LoadLevel::Update() {
    WidgetGroup* screen = blackScreen.Get();
    const float dt = Time::deltaTime();
    if (needShowScreen) {
        // Without a black screen alpha counts as 1, so the level switches on the first Update
        // after StartLoading instead of waiting for ever.
        float alpha = screen ? screen->alpha() : 1.0f;
        if (alpha <= 1) {
            alpha += kFadeSpeed * dt;
            if (screen) screen->SetAlpha(alpha);
            // Runs on every frame of the darkening for as long as currentWave stays above 0, not
            // just once.
            GameplayManager* gm = gameManager.Get();
            // Leaving a hall stops its cycle at once, unless no wave was ever played.
            if (gm && gm->currentWave > 0) gm->StopGame();
        }
        if (!screen || screen->alpha() >= 1) {
            // The switch happens only at full black, which hides the jump from the player.
            if (GameplayManager* gm = gameManager.Get()) gm->SwitchLevel(levelIndex);
            needShowScreen = false;
            needHideScreen = true;
            // Control returns as soon as the level is switched, so the player can already move
            // during the fade back.
            Movement(true);
        }
        // Keeps the two phases apart: the fade back begins on the next frame.
        return;
    }
    if (needHideScreen) {
        float alpha = screen ? screen->alpha() : 0.0f;
        alpha -= kFadeSpeed * dt;
        if (screen) screen->SetAlpha(alpha);
        // With no screen there is nothing to fade, and the flag clears at once.
        if (!screen || screen->alpha() <= 0) needHideScreen = false;
    }
}

EMBERLINE_REGISTER(LoadLevel, platform::Behaviour) {
    t.Field("levelIndex", &LoadLevel::levelIndex)
        .Field("sounds", &LoadLevel::sounds)
        .Field("blackScreen", &LoadLevel::blackScreen)
        .Field("needShowScreen", &LoadLevel::needShowScreen)
        .Field("needHideScreen", &LoadLevel::needHideScreen)
        .Field("mainAudioSource", &LoadLevel::mainAudioSource)
        .Field("playerController", &LoadLevel::playerController)
        .Field("gameManager", &LoadLevel::gameManager)
        .Method("SetLevelIndex", &LoadLevel::SetLevelIndex)
        .Method("StartLoading", &LoadLevel::StartLoading);
}

}  // namespace game
