#pragma once
// Chooses the language when the main menu starts and writes catalogue texts
// into the static labels of the menus and windows. Labels are found by
// their object's name when a window opens, so every opening translates the
// window again. One instance lives for the whole run.
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

class Translate : public platform::Behaviour {
public:
    static inline bool _isInitialized = false;

    void Awake() override;

    // The saved language, or on the very first start the device's.
    void InitializeLanguage();
    // The settings list's choice: apply, save and translate the menu again.
    void ChooseLanguage(int index);
    // Device language name ("Portuguese") to a catalogue code ("pt"); "en" for any other.
    static std::string CodeForSystemLanguage(const std::string& systemLanguage);

    void TranslateMenu();
    void TranslateInGameMenu();
    void TranslateModalWindow();
    void TranslateShop();
    void TranslatePlankShop();
    void TranslateSkinsShop();
    void TranslateLevelMap();
    void TranslateCarDetails();     // the car-parts window
    void TranslateLevelOffer();     // the level-offer window
    void TranslateMessageWindow();  // the OK buttons of the message and tutorial windows
};

}  // namespace game
