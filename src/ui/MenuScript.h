#pragma once
// The main menu: its two sliding panels ("MainMenu", "SettingsMenu") and
// the buttons that start the game, open the settings, the leaderboard, more
// games, the promotion page and quit.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class AdvertismentManager;
class GameplaySettings;
class LoadingScene;
class PromoSDK;
class Translate;

class MenuScript : public platform::Behaviour {
public:
    platform::Ref<platform::Text> kefuTxt;  // support contact line
    float mainStartPosition = 0;
    float settingsStartPosition = 0;
    float hidePosition = -1000;
    platform::Ref<LoadingScene> loadingScene;
    platform::Ref<platform::GameObject> mainMenu;
    platform::Ref<platform::GameObject> settingsMenu;
    platform::Ref<Translate> translate;
    platform::Ref<AdvertismentManager> adManager;
    platform::Ref<GameplaySettings> gameplaySettings;
    platform::Ref<PromoSDK> promoSDK;
    // Off Android the more-games page is this packaged page (asset path), opened in the system browser.
    std::string moreGamesPage = "web/more-games.html";

    void Awake() override;
    void OnEnable() override;

    // Buttons.
    void StartGame();
    void ShowSettings();
    void HideSettings();
    void OpenScoreTable();
    void MoreGame();
    void OpenURL();
    void CloseMessage();
    void ExitGame();

    // Slide a panel in to its shown x (and fade its group in) / out to hidePosition.
    platform::Routine ShowPanel(platform::Ref<platform::GameObject> panel, float startPosition, bool alpha);
    platform::Routine HidePanel(platform::Ref<platform::GameObject> panel, bool alpha);

private:
    bool firstEnableDone_ = false;
};

}  // namespace game
