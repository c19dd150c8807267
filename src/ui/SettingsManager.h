#pragma once
// The settings menu: graphics quality with its render resolution, and the
// language list.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Dropdown;
class Text;
}  // namespace platform

namespace game {

class Translate;

class SettingsManager : public platform::Behaviour {
public:
    platform::Ref<platform::Text> kefuTxt;
    platform::Ref<platform::Dropdown> qualityDropdown;   // "QualityDropdown"
    platform::Ref<platform::Dropdown> languageDropdown;  // "LanguageDropdown"
    float resolutionWidth = 0;
    float resolutionHeight = 0;
    int qualityLevel = 0;
    platform::Ref<Translate> translate;
    std::string privacyPage = "web/privacy.html";  // asset path of the packaged privacy page

    void Awake() override;
    void OnEnable() override;

    void ChangeResolution(int value);  // quality index → render size
    void showPrivacy();                // the publisher's page on the phone, else privacyPage in the system browser
    void ChangeQuality(int value);     // the quality list's choice
    void ChangeLanguage(int value);    // the language list's choice

    // The label of an engine quality level in the list; empty for an unknown name.
    static std::string QualityLabel(const std::string& levelName);

private:
    bool firstEnableDone_ = false;
};

}  // namespace game
