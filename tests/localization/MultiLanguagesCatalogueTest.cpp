// What the catalogue holds: every key, its English text, the rows whose every
// language is fixed, and sound text in every column.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "localization/MultiLanguages.h"

namespace game {
namespace {

// Brings the language back to English after each test, as the loops below leave it on the last
// column.
class MultiLanguagesCatalogueTest : public ::testing::Test {
protected:
    // Language is static and shared by the whole process. Without this, a test that ends on index
    // 7 would leave Chinese text for whichever test runs next.
    void TearDown() override { MultiLanguages::Language = "en"; }
};

// A row of the expected English catalogue. The views point at string literals, so they stay valid
// for the whole run.
struct EnglishRow {
    std::string_view key;
    // Compared character for character, so changed punctuation or a lost trailing "..." fails as
    // well.
    std::string_view text;
};

// The whole catalogue with its English text.
const EnglishRow kEnglish[] = {
    {"START_GAME", "Start game"},
    {"SETTINGS", "Settings"},
    {"QUALITY", "Quality"},
    {"LANGUAGE", "Language"},
    {"INVENTORY", "Inventory"},
    {"SHOP", "Shop"},
    {"CLOSE", "Close"},
    {"PAUSE", "Pause"},
    {"RESUME", "Resume"},
    {"MAIN_MENU", "Main menu"},
    {"RESTART_GAME", "Revival (for all money)"},
    {"START_MESSAGE", "Get ready!"},
    {"SPAWN_MESSAGE", "Zombies are coming..."},
    {"SHOP_MESSAGE", "The portal to the base is open again..."},
    {"GAME_OVER_MESSAGE", "You died..."},
    {"INTERNET_MESSAGE", "It is necessary to turn on the Internet..."},
    {"ERROR_SERVER", "There was an error downloading the data, please try again later..."},
    {"LEVEL_SHOP_MESSAGE", "Open passage to this level?"},
    {"ZOMBIES", "Zombies"},
    {"ZOMBIE_COUNT", "Kill count"},
    {"SCORE", "Score"},
    {"CURRENT_WAVE", "Wave"},
    {"RECOVERY", "Revival for advertising"},
    {"PLANK_SHOP", "Planks upgrade"},
    {"PLANK_0", "Wooden rotten"},
    {"PLANK_1", "Wooden strong"},
    {"PLANK_2", "Wooden armored"},
    {"PLANK_3", "Metal"},
    {"PLANK_4", "Metal armored"},
    {"SKINS_SHOP", "Weapons upgrade"},
    {"LEVEL", "Level"},
    {"SALE", "Sale"},
    {"ACTION", "Action"},
    {"GET_FREE", "Get Free"},
    {"ADVERTISING", "Advertising"},
    {"SECRET_ROOM_NOTIFICATION_TITLE", "Chamber of secrets has been opened"},
    {"SECRET_ROOM_NOTIFICATION_BODY", "Go into the game and take away the treasure!"},
    {"LEVEL_SALE_NOTIFICATION_TITLE", "Take a new level"},
    {"LEVEL_SALE_NOTIFICATION_BODY", "Only now a discount on the level"},
    {"ENTER", "Enter"},
    {"LEVEL_MAP", "Level Map"},
    {"CAR_DETAIL_0", "Body"},
    {"CAR_DETAIL_1", "Wheels"},
    {"CAR_DETAIL_2", "Motor"},
    {"CAR_DETAIL_3", "Battery"},
    {"CAR_DETAIL_4", "Digital panel"},
    {"STAGE", "Stage"},
    {"TUTORIAL_1", "Hi, hero! A zombie apocalypse has happened on the planet and we need your help"},
    {"TUTORIAL_2",
     "There is a way to save the world. You need to build a time machine, go back in time and prevent the apocalypse!"},
    {"TUTORIAL_3", "Come to the door"},
    {"TUTORIAL_4", "Click on the button to block the passage"},
    {"TUTORIAL_5", "Kill these zombies!"},
    {"TUTORIAL_6", "You picked up the first part from the time machine. Let's go to the base and install it!"},
    {"TUTORIAL_7", "Go to base"},
    {"TUTORIAL_8", "Set the body for a time machine"},
    {"TUTORIAL_9", "Well done! Let's go buy a new gun"},
    {"TUTORIAL_10", "Buy a pistol"},
    {"TUTORIAL_11", "Go to the portal, kill the zombies and collect parts from the time machine. Save the world!"},
    {"TUTORIAL_12", "Go to the first level"},
    {"SECRET_TUTORIAL_1", "Well done, you found a secret! I'm sure there's something interesting inside"},
    {"SECRET_TUTORIAL_2",
     "You picked up part of the skin for the gun. When you collect all the parts, you can install the skin in the "
     "upgrade shop"},
    {"PLANK_TUTORIAL_1",
     "By the way, there is a plank upgrade shop on your base. There you can buy new fortifications from zombies"},
    {"CAR_TUTORIAL_1", "You collected all wheels for a time machine! Let's go to the base, install them"},
    {"CAR_TUTORIAL_2", "Go to base"},
    {"CAR_TUTORIAL_3", "Install wheels on a time machine"},
    {"NAIL", "Nail"},
    {"PLANK_HEALTH", "Strength"},
    {"PLANK_BUY", "Buy"},
    {"PLANK_USE", "Use"},
    // Weapon skins
    {"SKIN_DAMAGE", "damage"},
    {"SKIN_PARTS", "Parts"},
    {"SKIN_USE", "Use"},
    {"SKIN_UPGRADE", "Collect parts"},
    {"SKIN_GOLD", "Gold"},
    {"SKIN_CAMO", "Camouflage"},
    {"SKIN_DESERT", "Desert"},
    {"SKIN_ARCTIC", "Arctic"},
    {"SKIN_RUST", "Rust"},
    {"SKIN_NEON", "Neon"},
    {"SKIN_BLOOD", "Blood"},
    {"SKIN_CHROME", "Chrome"},
    {"LEADERBOARD_WINDOW_TITLE", "Best scores"},
    {"LEADERBOARD_WINDOW_EMPTY", "No scores yet. Finish a wave to set one!"},
    {"LEADERBOARD", "Leaderboard"},
    {"MORE_GAMES", "More games"},
    {"QUIT", "Quit"},
    {"PRIVACY", "Privacy"},
    {"BACK", "Back"},
    {"OK", "OK"},
    {"CAR_PARTS", "Car parts"},
    {"LEVEL_OFFER", "Level offer"},
    {"QUALITY_VERY_LOW", "Very low"},
    {"QUALITY_LOW", "Low"},
    {"QUALITY_MEDIUM", "Medium"},
    {"QUALITY_HIGH", "High"},
    {"QUALITY_VERY_HIGH", "Very high"},
    {"QUALITY_ULTRA", "Ultra"},
    {"EXIT", "Exit"},
    {"ERROR_MESSAGE", "An unknown error occurred, please try again later..."},
    {"SCORE_TABLE", "Rating"},
    {"RATE_US", "Did you like the game? Please rate us"},
    {"RATE_YES", "Rate"},
    {"RATE_LATER", "Later"},
    {"LEVEL_SHOP_MESSAGE_ADS", "Open the door to this level for free?"},
    {"CAR_DETAIL_5", "Doors"},
    {"CAR_DETAIL_6", "Steering wheel"},
    {"CAR_DETAIL_7", "On-board computer"},
    {"CAR_DETAIL_8", "Chairs"},
    {"CAR_DETAIL_9", "Windshield"},
    {"CAR_DETAIL_10", "Wires"},
    {"CAR_DETAIL_11", "Nuclear reactor"},
    {"CAR_DETAIL_12", "Diffusers"},
    {"CAR_DETAIL_13", "Cooling system"},
    {"CAR_DETAIL_14", "Flux capacitor"},
    {"CAR_DETAIL_15", "Plutonium"},
    {"INSTALL", "Install"},
    {"ITEM_MACHETE", "Machete"},
    {"ITEM_PISTOL", "Pistol"},
    {"ITEM_ASSAULT_RIFLE", "Assault Rifle"},
    {"ITEM_SHOTGUN", "Shotgun"},
    {"ITEM_MINIGUN", "Minigun"},
    {"ITEM_FLAMETHROWER", "Flamethrower"},
    {"ITEM_ROCKET_LAUNCHER", "Rocket Launcher"},
    {"ITEM_GRENADE_LAUNCHER", "Grenade Launcher"},
    {"ITEM_HAND_GRENADE", "Hand Grenade"},
    {"ITEM_MEDIC_BAG", "Medic Bag"},
    {"SHOP_USE", "Use"},
    {"LEVEL_NAME_BASE", "Base"},
    {"LEVEL_NAME_FARMHOUSE", "Farmhouse"},
    {"LEVEL_NAME_WAREHOUSE", "Warehouse"},
    {"LEVEL_NAME_SCHOOL", "School"},
    {"LEVEL_NAME_HOSPITAL", "Hospital"},
    {"LEVEL_NAME_SUBWAY_STATION", "Subway station"},
    {"LEVEL_NAME_MILITARY_BASE", "Military base"},
    {"NO_CAR_PART", "No car part here"},
};

// Three checks work together: the counts agree, the catalogue's keys are distinct, and each
// expected key is found. A renamed key keeps the count the same but is caught by the lookup, while
// an added key is caught by the count. This holds as long as the table itself names each key once.
TEST_F(MultiLanguagesCatalogueTest, HoldsExactlyTheKnownKeysWithTheirEnglishText) {
    const auto& keys = MultiLanguages::Keys();
    // A key added to the catalogue therefore needs a row in the table above, and a removed key
    // must leave it.
    EXPECT_EQ(keys.size(), std::size(kEnglish));
    // A set drops duplicates, so one repeated key among 100 would leave 99 and the sizes would
    // differ.
    EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), keys.size()) << "a key appears twice";

    MultiLanguages::Language = "en";
    for (const auto& row : kEnglish) {
        const std::string* text = MultiLanguages::Text(row.key);
        // Text gives null for an unknown key, and the next check dereferences it, so the test has
        // to stop here instead of going on as EXPECT does.
        ASSERT_NE(text, nullptr) << row.key;
        EXPECT_EQ(*text, row.text) << row.key;
    }
}

// A row for which the wording of each language is pinned, not just the English one.
struct FullRow {
    std::string_view key;
    // The position is the language index: 0 en, 1 ru, 2 es, 3 de, 4 pt, 5 kr, 6 jp, 7 cn. A row
    // with fewer texts still compiles; its last entries are then empty and fail the comparison.
    std::string_view text[8];
};

// Rows whose text is fixed in all eight languages, index order en … cn.
const FullRow kFullRows[] = {
    {"START_GAME",
     {"Start game", "Играть", "Empezar juego", "Spiel beginnen", "Começar o jogo", "게임을 시작하다", "ゲームを始める",
      "开始游戏"}},
    {"PAUSE", {"Pause", "Пауза", "Pausa", "Pause", "Pausa", "중지", "一時停止", "暂停"}},
    {"CLOSE", {"Close", "Закрыть", "Cerca", "Schließen", "Fechar", "닫기", "閉じる", "关"}},
    {"CURRENT_WAVE", {"Wave", "Волна", "Ola", "Welle", "Onda", "웨이브", "波", "波"}},
    {"SPAWN_MESSAGE",
     {"Zombies are coming...", "Зомби идут...", "Los zombies están llegando...", "Zombies kommen...",
      "Zombies estão chegando...", "좀비가오고있다...", "ゾンビが来ています...", "僵尸即将来临..."}},
    {"GAME_OVER_MESSAGE",
     {"You died...", "Ты погиб...", "Tu moriste...", "Du bist gestorben...", "Você morreu...", "너는 죽었다...",
      "あなたが死亡しました...", "你死了..."}},
    {"PLANK_3", {"Metal", "Металлическая", "Metal", "Metall", "Metal", "금속", "金属", "金属"}},
    {"TUTORIAL_3",
     {"Come to the door", "Подойди к двери", "Ven a la puerta", "Komm zur Tür", "Venha até a porta", "문 열어",
      "ドアに来なさい", "来到门口"}},
    {"ZOMBIES", {"Zombies", "Зомби", "Zombies", "Zombies", "Zumbis", "좀비", "ゾンビ", "僵尸"}},
};

// Goes column by column: it chooses one language, then looks up all the pinned rows in it. With
// index 3, PAUSE must read "Pause" and ZOMBIES "Zombies", the German column.
TEST_F(MultiLanguagesCatalogueTest, FixedRowsMatchInEveryLanguage) {
    // The bound has to match the size of the text array in FullRow, since the index is used for
    // both.
    for (int language = 0; language < 8; ++language) {
        MultiLanguages::SetLanguage(language);
        for (const auto& row : kFullRows) {
            const std::string* text = MultiLanguages::Text(row.key);
            ASSERT_NE(text, nullptr) << row.key;
            // The message names the language by its code, so a failure points to the exact cell of
            // the table.
            EXPECT_EQ(*text, row.text[language]) << row.key << " in " << MultiLanguages::Language;
        }
    }
}

// Ending of a text that a translation must keep: a wave banner that says
// "Zombies are coming..." must trail off in every language.
std::string_view Ending(std::string_view text) {
    // The endings finish in different characters, so at most one can match and their order does
    // not matter. Only these ASCII forms count: a full-width exclamation mark or a single ellipsis
    // character is not recognised, so a translation has to keep the plain marks.
    for (std::string_view ending : {"...", "!", "?"}) {
        // Returns a view of the literal and not of the argument, so the result does not depend on
        // how long the text lives.
        if (text.ends_with(ending)) return ending;
    }
    // Empty for any other ending, including a single full stop. TUTORIAL_1 has an exclamation mark
    // near its start but ends in "help", so it gives an empty ending.
    return {};
}

// Checks each translation against rules taken from the English text instead of pinned wording, so
// rows missing from the table of fixed translations are covered too.
TEST_F(MultiLanguagesCatalogueTest, EveryLanguageHasRealTextWithTheEnglishEnding) {
    for (std::string_view key : MultiLanguages::Keys()) {
        // The inner loop leaves the last language selected, so English has to be chosen again for
        // each key before its text is read.
        MultiLanguages::Language = "en";
        // Copied, so the reference text stays the same whatever the language changes below do.
        const std::string english = *MultiLanguages::Text(key);
        // Counts the other languages whose text equals the English one. Up to three are allowed:
        // "Metal" for PLANK_3 is the same in Spanish and Portuguese, which gives 2 and passes.
        int sameAsEnglish = 0;
        // Starts at 1 because column 0 is English and would always match itself.
        for (int language = 1; language < 8; ++language) {
            MultiLanguages::SetLanguage(language);
            const std::string& text = *MultiLanguages::Text(key);
            const std::string where = std::string(key) + " in " + MultiLanguages::Language;
            EXPECT_FALSE(text.empty()) << where;
            // Matches any one of the three characters, so even a lone percent sign in a
            // translation fails.
            EXPECT_EQ(text.find_first_of("{}%"), std::string::npos) << where << ": " << text;
            // A translation has to be a single line; wrapping is not stored in the text.
            EXPECT_EQ(text.find('\n'), std::string::npos) << where;
            // Both endings may be empty, which also counts as equal. A translation that adds an
            // exclamation mark where the English has none therefore fails just like one that drops
            // it.
            EXPECT_EQ(Ending(text), Ending(english)) << where << ": " << text;
            // The comparison is exact, so a difference in capitals alone already counts as
            // translated.
            if (text == english) ++sameAsEnglish;
        }
        // A word may be spelled alike in a few languages ("Metal", "Pause"),
        // but a row left in English everywhere was never translated.
        EXPECT_LT(sameAsEnglish, 4) << key << " is English in " << sameAsEnglish << " other languages";
    }
}

}  // namespace
}  // namespace game
