#pragma once
// The four guided tutorials of the game scene, each a numbered stage script:
// the main tutorial of a first launch (the story, a plank on the front door,
// the first fight, the first car part, the first gun, the way to level 1),
// the car tutorial (the wheels), the secret-room tutorial and the plank-shop
// tutorial. Other components move a stage on when the player does what it
// asks; the director performs the new stage's actions (window, task strip,
// arrows, off-screen markers, control lock, the tutorial wave) once, on the
// next frame. Only the main tutorial's stage is saved; it resumes at the
// start of its chapter.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class OffScreenIndicator;
class RectTransform;
class Transform;
class WidgetGroup;
}  // namespace platform

namespace game {

class AdvertismentManager;
class GameplayManager;
class GUIManager;

class TutorialManager : public platform::Behaviour {
public:
    static constexpr int kMainStages = 18;
    static constexpr float kArrowItemDelay = 0.5f;  // seconds before an arrow goes on a list item

    platform::Ref<platform::WidgetGroup> tutorialArrow;       // the fixed HUD arrow (bobs while shown)
    platform::Ref<platform::GameObject> tutorialArrowObject;  // template of the arrow put on a list item
    platform::Ref<platform::RectTransform> nailButton;
    platform::Ref<platform::RectTransform> shopButton;
    platform::Ref<platform::RectTransform> closeShopButton;  // the weapon shop's close button
    platform::Ref<platform::RectTransform> medicButton;
    platform::Ref<platform::Transform> tutorialDoor;      // the door barricaded in stage 3
    platform::Ref<platform::Transform> tutorialDoorBase;  // the way back to the base
    platform::Ref<platform::Transform> tutorialWeaponShop;
    platform::Ref<platform::Transform> tutorialPortal;  // the way to the levels
    bool isTutorial = false;
    bool isSecretTutorial = false;
    bool isPlankTutorial = false;
    bool isCarTutorial = false;
    bool tutorialStageSwitch = false;  // a stage changed; its actions are still to run
    int tutorialStage = 1;
    int secretTutorialStage = 1;
    int plankTutorialStage = 1;
    int carTutorialStage = 1;
    platform::Ref<platform::GameObject> newArrow;  // the arrow placed by ShowArrowItem
    platform::Ref<GameplayManager> gameManager;
    platform::Ref<GUIManager> guiManager;
    platform::Ref<AdvertismentManager> adManager;
    platform::Ref<platform::OffScreenIndicator> offScreenArrow;

    bool IsTutorial() const { return isTutorial; }
    bool IsSecretTutorial() const { return isSecretTutorial; }
    bool IsPlankTutorial() const { return isPlankTutorial; }
    bool IsCarTutorial() const { return isCarTutorial; }
    int TutorialStage() const { return tutorialStage; }
    int SecretTutorialStage() const { return secretTutorialStage; }
    int PlankTutorialStage() const { return plankTutorialStage; }
    int CarTutorialStage() const { return carTutorialStage; }

    void Awake() override;
    void Update() override;

    void StartTutorial();
    void NextTutorialStage();
    void FinishTutorial();
    void StartCarTutorial();
    void NextCarTutorialStage();
    void FinishCarTutorial();
    void StartSecretTutorial();
    void NextSecretTutorialStage();
    void FinishSecretTutorial();
    void StartPlankTutorial();
    void NextPlankTutorialStage();
    void FinishPlankTutorial();

    // The fixed arrow beside a HUD button: 2·width / delta + deltaX from the
    // button's centre, to the right (and turned round) with needRotate.
    void SetArrowPosition(platform::Ref<platform::RectTransform> button, bool needRotate, float delta, float deltaX);
    void HideArrow();
    void ShowMedicArrow();
    // An arrow on button `buttonName` of item number `child` under the object
    // at `path`, after half a second; nothing when the scene lacks any of them.
    void ShowArrowItem(const std::string& path, const std::string& buttonName, bool needRotate, int child);
    void HideArrowItem();

    // The stage a saved main stage resumes at: the start of its chapter.
    static int ResumeStage(int saved);

private:
    void MainStage(int stage);
    void CarStage(int stage);
    void SecretStage(int stage);
    void PlankStage(int stage);
    void Window(const std::string& text, float delay);
    void Task(const std::string& text);
    void HideTask();
    void HideWindow();
    void Controls(bool on);
    void Marker(platform::Transform* target);
    void DropMarker(platform::Transform* target);
    platform::Routine ArrowItemAfter(std::string path, std::string buttonName, bool needRotate, int child);
    platform::RoutineHandle arrowItem_;
};

}  // namespace game
