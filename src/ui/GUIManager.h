#pragma once
// The game scene's on-screen controls, its HUD and every window: the pause
// menu, the death window, the message window, the level map, the car-parts
// window, the level offer, the tutorial window and the task strip. Windows
// are animated panels ("Open" on a state machine with "Opening" and
// "Closing" states), opened and closed only through EnablePanel and
// DisablePanel.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class Component;
class FirstPersonController;
class GameObject;
class Text;
class UIAnimation;
class WidgetGroup;
}  // namespace platform

namespace game {

class AdvertismentManager;
class GameplayManager;
class GUILevelShopCollector;
class GUIOfferButton;
class GUITutorialWindow;
class LoadingScene;
class Translate;

class GUIManager : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::GameObject>> panels;           // open while active
    std::vector<platform::Ref<platform::WidgetGroup>> playerControls;  // the touch controls
    platform::Ref<platform::WidgetGroup> controlJoystick;
    platform::Ref<platform::WidgetGroup> controlLookpad;
    platform::Ref<platform::WidgetGroup> itemsShortcuts;
    platform::Ref<platform::WidgetGroup> playerHUD;
    platform::Ref<platform::Text> totalAmmoText;
    platform::Ref<platform::Text> ammoLeftText;
    platform::Ref<platform::UIAnimation> moneyAnimation;
    platform::Ref<platform::UIAnimation> medicAnimation;
    platform::Ref<platform::GameObject> taskPanel;
    platform::Ref<platform::Text> taskText;
    platform::Ref<platform::GameObject> tutorialWindow;
    platform::Ref<platform::Text> tutorialText;
    platform::Ref<GUITutorialWindow> guiTutorialWindow;
    platform::Ref<platform::GameObject> gameMenu;
    platform::Ref<platform::GameObject> messageWindow;
    platform::Ref<platform::Text> messageWindowText;
    platform::Ref<platform::GameObject> deadWindow;
    platform::Ref<platform::Text> modalWindowText;
    platform::Ref<platform::GameObject> levelShopWindow;
    platform::Ref<GUILevelShopCollector> levelShopCollector;
    platform::Ref<platform::GameObject> levelMapWindow;
    platform::Ref<platform::GameObject> carDetailsWindow;
    platform::Ref<platform::Button> levelOfferButton;
    platform::Ref<GUIOfferButton> guiLevelOfferButton;
    int tempAmmoInPack = 0;
    int tempAmmoInMag = 0;
    bool showAmmoText = false;
    bool showButtons = false;
    bool showShopButton = false;
    platform::Ref<LoadingScene> loadingScene;
    platform::Ref<Translate> translate;
    platform::Ref<GameplayManager> gameManager;
    platform::Ref<platform::FirstPersonController> playerController;
    platform::Ref<AdvertismentManager> adManager;

    void Awake() override;

    // Controls and HUD.
    void ShowAmmo(int currentAmmoInPack, int currentAmmoInMag);
    void ShowGUI();             // unless a panel is open
    void HideGUI(bool isDead);  // with isDead also the HUD, the shortcuts and every panel
    void ShowHUD();
    void HideHUD();
    void SwitchControl(bool turn);  // movement and the joystick
    bool IsPanelOpened() const;

    // Animated panels.
    void EnablePanel(platform::Ref<platform::GameObject> panel, bool needTurnControl);
    void DisablePanel(platform::Ref<platform::GameObject> panel, bool showHud);

    // Windows.
    void OpenMenu();
    // Desktop: Escape opens the pause menu when no window is open.
    void Update() override;
    void CloseMenu();
    void OpenDeadWindow(const std::string& text);
    void CloseDeadWindow();
    void OpenMessageWindow(const std::string& text);
    void CloseMessageWindow();
    void ExitToMainMenu();
    void RestartGame(bool needClear);
    void RestartGameScene();
    void OpenLevelOfferWindow(bool isAdvertising, int levelIndex, int salePercent);
    void CloseLevelOfferWindow();
    void SetLevelOfferButton(int levelIndex, int discount);
    void SetLevelOfferButtonState(bool active);
    void RemoveLevelOfferButtonListeners();
    void OpenLevelMapWindow();
    void CloseLevelMapWindow();
    void OpenCarDetailsWindow();
    void CloseCarDetailWindow();
    void OpenLink(const std::string& link);
    void ShowTutorialWindow(const std::string& text, float pause);
    void HideTutorialWindow();
    void ShowTutorialTask(const std::string& text);
    void HideTutorialTask();
    void PlayMoneyAnimation();
    void PlayMedicAnimation();

private:
    void Movement(bool on);
    void LoadScene(const char* sceneName, bool needAd);
    platform::Routine ClosingWatcher(platform::Ref<platform::GameObject> panel, bool showHud);
    platform::Routine TutorialWindowAfter(std::string text, float pause);
    platform::Routine Pulse(platform::Ref<platform::UIAnimation> animation);
};

}  // namespace game
