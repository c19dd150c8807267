/*
 * Resolves which language is in use and copies catalogue strings into on-screen labels.
 * InitializeLanguage and ChooseLanguage both set the language in MultiLanguages and keep its index
 * in GameStore. The Translate methods then pass fixed tables of object names and text keys to
 * Fill, which reads the catalogue. The language has to be set before a table is filled, because a
 * label keeps its old string until its table is filled again.
 */
#include "localization/Translate.h"

#include <initializer_list>
#include <utility>

#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "localization/MultiLanguages.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace game {

namespace {
using Label = std::pair<const char*, const char*>;  // object name, text key

// All labels are looked up first, then filled; an absent or inactive label is skipped.
void Fill(std::initializer_list<Label> labels) {
    // Entries past this limit are dropped without a message, so raise it before a table outgrows
    // it. The longest table here, the menu's, has eleven entries.
    constexpr size_t kMostLabels = 16;
    Text* found[kMostLabels] = {};
    size_t i = 0;
    for (const Label& l : labels) {
        if (i == kMostLabels) break;
        GameObject* o = GameObject::Find(l.first);
        found[i++] = o ? o->GetComponent<Text>() : nullptr;
    }
    // The second pass walks the same list in the same order, so slot i still belongs to entry i;
    // failed lookups keep their slot as null for that reason.
    i = 0;
    for (const Label& l : labels) {
        if (i == kMostLabels) break;
        Text* t = found[i++];
        if (!t) continue;
        // A key with no catalogue text leaves the label showing what it had.
        if (const std::string* text = MultiLanguages::Text(l.second)) t->text = *text;
    }
}
}  // namespace

void Translate::Awake() {
    // The flag is static and so shared by all instances: the first to wake sets it and survives
    // scene loads, and a later copy destroys its own object.
    if (_isInitialized) {
        Destroy(gameObject());
        return;
    }
    _isInitialized = true;
    DontDestroyOnLoad(gameObject());
}

std::string Translate::CodeForSystemLanguage(const std::string& name) {
    if (name == "Chinese" || name == "Chinese (Simplified)" || name == "Chinese (Traditional)" ||
        name == "ChineseSimplified" || name == "ChineseTraditional")
        return "cn";
    static const std::pair<const char*, const char*> kCodes[] = {
        {"German", "de"},     {"Japanese", "jp"}, {"Korean", "kr"},
        {"Portuguese", "pt"}, {"Russian", "ru"},  {"Spanish", "es"},
    };
    // The match is exact, including case: "Spanish" gives "es", while "French" matches no row and
    // falls through to "en".
    for (const auto& [language, code] : kCodes)
        if (name == language) return code;
    return "en";
}

void Translate::InitializeLanguage() {
    // Once a language was chosen it is kept: the saved index is the player's.
    if (GameStore::Has(keys::Language)) {
        MultiLanguages::SetLanguage(GameStore::GetInt(keys::Language));
        return;
    }
    MultiLanguages::Language = CodeForSystemLanguage(Device::SystemLanguage());
    // The language was set by code, but the store holds an index, so it is read back through
    // GetLanguage. From the next start the saved index wins, even if the device language changes.
    GameStore::SetInt(keys::Language, MultiLanguages::GetLanguage());
}

void Translate::ChooseLanguage(int index) {
    MultiLanguages::SetLanguage(index);
    GameStore::SetInt(keys::Language, MultiLanguages::GetLanguage());
    // Just the menu is refilled here; other windows pick up the new language when their own method
    // runs.
    TranslateMenu();
}

void Translate::TranslateMenu() {
    Fill({{"StartText", "START_GAME"},
          {"SettingsText", "SETTINGS"},
          {"QualityText", "QUALITY"},
          {"LanguageText", "LANGUAGE"},
          {"ScoreText", "LEADERBOARD"},
          {"MoreGameText", "MORE_GAMES"},
          {"ExitText", "QUIT"},
          {"SettingsTitle", "SETTINGS"},
          {"PrivacyText", "PRIVACY"},
          {"BackText", "BACK"},
          {"MessageCloseText", "OK"}});
}
void Translate::TranslateInGameMenu() {
    Fill({{"PauseText", "PAUSE"}, {"ResumeText", "RESUME"}, {"MainMenuText", "MAIN_MENU"}});
}
void Translate::TranslateModalWindow() { Fill({{"RestartText", "RESTART_GAME"}, {"RecoveryText", "RECOVERY"}}); }
void Translate::TranslateShop() {
    // CloseText is also in the plank shop, skins shop and level map tables. Lookup is by name, so
    // call this while the shop window is the active one.
    Fill({{"InventoryText", "INVENTORY"}, {"ShopText", "SHOP"}, {"CloseText", "CLOSE"}});
}
void Translate::TranslatePlankShop() { Fill({{"PlankShopText", "PLANK_SHOP"}, {"CloseText", "CLOSE"}}); }
void Translate::TranslateSkinsShop() { Fill({{"SkinsShopText", "SKINS_SHOP"}, {"CloseText", "CLOSE"}}); }
void Translate::TranslateLevelMap() { Fill({{"LevelMapText", "LEVEL_MAP"}, {"CloseText", "CLOSE"}}); }
// The car window's header shows the build stage (its own component writes it).
void Translate::TranslateCarDetails() { Fill({{"CarCloseText", "CLOSE"}}); }
void Translate::TranslateLevelOffer() { Fill({{"LevelShopText", "LEVEL_OFFER"}, {"LevelShopCloseText", "CLOSE"}}); }
void Translate::TranslateMessageWindow() { Fill({{"MessageOkText", "OK"}, {"TutorialOkText", "OK"}}); }

EMBERLINE_REGISTER(Translate, platform::Behaviour) {
    t.Method("InitializeLanguage", &Translate::InitializeLanguage)
        .Method("ChooseLanguage", &Translate::ChooseLanguage)
        .Method("TranslateMenu", &Translate::TranslateMenu)
        .Method("TranslateInGameMenu", &Translate::TranslateInGameMenu)
        .Method("TranslateModalWindow", &Translate::TranslateModalWindow)
        .Method("TranslateShop", &Translate::TranslateShop)
        .Method("TranslatePlankShop", &Translate::TranslatePlankShop)
        .Method("TranslateSkinsShop", &Translate::TranslateSkinsShop)
        .Method("TranslateLevelMap", &Translate::TranslateLevelMap)
        .Method("TranslateCarDetails", &Translate::TranslateCarDetails)
        .Method("TranslateLevelOffer", &Translate::TranslateLevelOffer)
        .Method("TranslateMessageWindow", &Translate::TranslateMessageWindow);
}

}  // namespace game
