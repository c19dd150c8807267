#pragma once
// Every player-visible text of the game, in eight languages, and the one
// language the whole process speaks. A static facility: nothing to create,
// usable from the first frame of any scene, unchanged by scene loads.
//
// `Language` holds the current two-letter code. An empty code (unset) or any
// code that is not one of the eight (exact, case-sensitive: "EN" is not "en")
// reads as English. Widgets read their text when they are filled, so a
// language change shows the next time a screen fills its labels.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class MultiLanguages {
public:
    // The current language code: "en", "ru", "es", "de", "pt", "kr", "jp" or
    // "cn"; anything else, the empty string included, means English.
    static inline std::string Language = "en";

    static std::vector<std::string> GetLanguages();  // the eight display names, in index order
    static int GetLanguage();                        // index of `Language` (0 "en" … 7 "cn"); 0 when unknown
    static void SetLanguage(int language);           // code of that index; outside 0..7 sets "en"

    // Text of a key by its name, in the current language; nullptr for a key the
    // catalogue does not hold. For the scene translator and the console.
    static const std::string* Text(std::string_view key);
    // Every key name, in catalogue order.
    static const std::vector<std::string_view>& Keys();

    // One accessor per text key, answering in the current language.
    // Menus and windows
    static const std::string& START_GAME();
    static const std::string& SETTINGS();
    static const std::string& QUALITY();
    static const std::string& LANGUAGE();
    static const std::string& INVENTORY();
    static const std::string& SHOP();
    static const std::string& CLOSE();
    static const std::string& PAUSE();
    static const std::string& RESUME();
    static const std::string& MAIN_MENU();
    static const std::string& RESTART_GAME();
    static const std::string& RECOVERY();
    static const std::string& PLANK_SHOP();
    static const std::string& SKINS_SHOP();
    static const std::string& LEVEL_MAP();
    static const std::string& EXIT();
    static const std::string& SCORE_TABLE();
    static const std::string& RATE_US();
    static const std::string& RATE_YES();
    static const std::string& RATE_LATER();
    // Wave cycle, HUD and game over
    static const std::string& START_MESSAGE();
    static const std::string& SPAWN_MESSAGE();
    static const std::string& SHOP_MESSAGE();
    static const std::string& GAME_OVER_MESSAGE();
    static const std::string& ZOMBIES();
    static const std::string& ZOMBIE_COUNT();
    static const std::string& SCORE();
    static const std::string& CURRENT_WAVE();
    // Errors
    static const std::string& INTERNET_MESSAGE();
    static const std::string& ERROR_SERVER();
    static const std::string& ERROR_MESSAGE();
    // Level map and level sale
    static const std::string& LEVEL_SHOP_MESSAGE();
    static const std::string& LEVEL_SHOP_MESSAGE_ADS();
    static const std::string& LEVEL();
    static const std::string& SALE();
    static const std::string& ACTION();
    static const std::string& GET_FREE();
    static const std::string& ADVERTISING();
    static const std::string& ENTER();
    // Notifications
    static const std::string& SECRET_ROOM_NOTIFICATION_TITLE();
    static const std::string& SECRET_ROOM_NOTIFICATION_BODY();
    static const std::string& LEVEL_SALE_NOTIFICATION_TITLE();
    static const std::string& LEVEL_SALE_NOTIFICATION_BODY();
    // Plank kinds
    static const std::string& PLANK_0();
    static const std::string& PLANK_1();
    static const std::string& PLANK_2();
    static const std::string& PLANK_3();
    static const std::string& PLANK_4();
    // Car parts
    static const std::string& CAR_DETAIL_0();
    static const std::string& CAR_DETAIL_1();
    static const std::string& CAR_DETAIL_2();
    static const std::string& CAR_DETAIL_3();
    static const std::string& CAR_DETAIL_4();
    static const std::string& CAR_DETAIL_5();
    static const std::string& CAR_DETAIL_6();
    static const std::string& CAR_DETAIL_7();
    static const std::string& CAR_DETAIL_8();
    static const std::string& CAR_DETAIL_9();
    static const std::string& CAR_DETAIL_10();
    static const std::string& CAR_DETAIL_11();
    static const std::string& CAR_DETAIL_12();
    static const std::string& CAR_DETAIL_13();
    static const std::string& CAR_DETAIL_14();
    static const std::string& CAR_DETAIL_15();
    static const std::string& STAGE();
    static const std::string& INSTALL();
    // Tutorials
    static const std::string& TUTORIAL_1();
    static const std::string& TUTORIAL_2();
    static const std::string& TUTORIAL_3();
    static const std::string& TUTORIAL_4();
    static const std::string& TUTORIAL_5();
    static const std::string& TUTORIAL_6();
    static const std::string& TUTORIAL_7();
    static const std::string& TUTORIAL_8();
    static const std::string& TUTORIAL_9();
    static const std::string& TUTORIAL_10();
    static const std::string& TUTORIAL_11();
    static const std::string& TUTORIAL_12();
    static const std::string& SECRET_TUTORIAL_1();
    static const std::string& SECRET_TUTORIAL_2();
    static const std::string& PLANK_TUTORIAL_1();
    static const std::string& CAR_TUTORIAL_1();
    static const std::string& CAR_TUTORIAL_2();
    static const std::string& CAR_TUTORIAL_3();
    // Barricades
    static const std::string& NAIL();
    static const std::string& PLANK_HEALTH();
    static const std::string& PLANK_BUY();
    static const std::string& PLANK_USE();
    // Weapon skins
    static const std::string& SKIN_DAMAGE();
    static const std::string& SKIN_PARTS();
    static const std::string& SKIN_USE();
    static const std::string& SKIN_UPGRADE();
    static const std::string& SKIN_GOLD();
    static const std::string& SKIN_CAMO();
    static const std::string& SKIN_DESERT();
    static const std::string& SKIN_ARCTIC();
    static const std::string& SKIN_RUST();
    static const std::string& SKIN_NEON();
    static const std::string& SKIN_BLOOD();
    static const std::string& SKIN_CHROME();
    // Leaderboard window of the menu
    static const std::string& LEADERBOARD_WINDOW_TITLE();
    static const std::string& LEADERBOARD_WINDOW_EMPTY();
    // Weapon shop and level map
    static const std::string& ITEM_MACHETE();
    static const std::string& ITEM_PISTOL();
    static const std::string& ITEM_ASSAULT_RIFLE();
    static const std::string& ITEM_SHOTGUN();
    static const std::string& ITEM_MINIGUN();
    static const std::string& ITEM_FLAMETHROWER();
    static const std::string& ITEM_ROCKET_LAUNCHER();
    static const std::string& ITEM_GRENADE_LAUNCHER();
    static const std::string& ITEM_HAND_GRENADE();
    static const std::string& ITEM_MEDIC_BAG();
    static const std::string& SHOP_USE();
    static const std::string& LEVEL_NAME_BASE();
    static const std::string& LEVEL_NAME_FARMHOUSE();
    static const std::string& LEVEL_NAME_WAREHOUSE();
    static const std::string& LEVEL_NAME_SCHOOL();
    static const std::string& LEVEL_NAME_HOSPITAL();
    static const std::string& LEVEL_NAME_SUBWAY_STATION();
    static const std::string& LEVEL_NAME_MILITARY_BASE();
    static const std::string& NO_CAR_PART();
    // Menu buttons, settings, window titles and quality names
    static const std::string& LEADERBOARD();
    static const std::string& MORE_GAMES();
    static const std::string& QUIT();
    static const std::string& PRIVACY();
    static const std::string& BACK();
    static const std::string& OK();
    static const std::string& CAR_PARTS();
    static const std::string& LEVEL_OFFER();
    static const std::string& QUALITY_VERY_LOW();
    static const std::string& QUALITY_LOW();
    static const std::string& QUALITY_MEDIUM();
    static const std::string& QUALITY_HIGH();
    static const std::string& QUALITY_VERY_HIGH();
    static const std::string& QUALITY_ULTRA();

private:
    // One catalogue row: the key and its text per language, in index order.
    struct CatalogueRow {
        std::string_view key;
        std::string_view text[8];
    };
    static const CatalogueRow catalogue[];  // compiled-in; no catalogue file is ever read
    static const std::size_t catalogueSize;

    static const std::string& Entry(std::size_t row);  // the row's text in the current language
};

}  // namespace game
