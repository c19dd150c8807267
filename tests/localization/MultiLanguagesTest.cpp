// The current language and how every lookup follows it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "localization/MultiLanguages.h"

// Counts heap allocations so a test can show that text lookups make none.
namespace {
// Only ever grows; a test takes the difference between two readings. It is a plain long, so the
// reading means something only while a single thread allocates.
long allocationCount = 0;
}
// Replaces the global operator for the whole test program, not just this file. The default array
// and nothrow forms call this one, so they are counted too.
void* operator new(std::size_t size) {
    ++allocationCount;
    // malloc may return null for size 0, but operator new has to return a non-null pointer, so an
    // empty request asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    // The plain form must report failure by throwing, because callers do not test its result for
    // null.
    throw std::bad_alloc();
}
// Memory now comes from malloc, so the matching delete must be replaced as well and hand it to
// free, which accepts null.
void operator delete(void* memory) noexcept { std::free(memory); }
// The compiler may call this sized form instead, so it has to release memory in the same way.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace game {
namespace {

// Restores English after each test, because several of them leave Language on another code or on
// one that is unknown.
class MultiLanguagesTest : public ::testing::Test {
protected:
    void TearDown() override { MultiLanguages::Language = "en"; }
};

// Pairs a key with the function that must give the same text as a lookup by that key.
struct Accessor {
    std::string_view key;
    // The accessor returns a reference, which lets the test below compare addresses and not only
    // wording.
    const std::string& (*text)();
};

// Every accessor with the key it must answer for.
const Accessor kAccessors[] = {
    {"START_GAME", &MultiLanguages::START_GAME},
    {"SETTINGS", &MultiLanguages::SETTINGS},
    {"QUALITY", &MultiLanguages::QUALITY},
    {"LANGUAGE", &MultiLanguages::LANGUAGE},
    {"INVENTORY", &MultiLanguages::INVENTORY},
    {"SHOP", &MultiLanguages::SHOP},
    {"CLOSE", &MultiLanguages::CLOSE},
    {"PAUSE", &MultiLanguages::PAUSE},
    {"RESUME", &MultiLanguages::RESUME},
    {"MAIN_MENU", &MultiLanguages::MAIN_MENU},
    {"RESTART_GAME", &MultiLanguages::RESTART_GAME},
    {"RECOVERY", &MultiLanguages::RECOVERY},
    {"PLANK_SHOP", &MultiLanguages::PLANK_SHOP},
    {"SKINS_SHOP", &MultiLanguages::SKINS_SHOP},
    {"LEVEL_MAP", &MultiLanguages::LEVEL_MAP},
    {"EXIT", &MultiLanguages::EXIT},
    {"SCORE_TABLE", &MultiLanguages::SCORE_TABLE},
    {"RATE_US", &MultiLanguages::RATE_US},
    {"RATE_YES", &MultiLanguages::RATE_YES},
    {"RATE_LATER", &MultiLanguages::RATE_LATER},
    {"START_MESSAGE", &MultiLanguages::START_MESSAGE},
    {"SPAWN_MESSAGE", &MultiLanguages::SPAWN_MESSAGE},
    {"SHOP_MESSAGE", &MultiLanguages::SHOP_MESSAGE},
    {"GAME_OVER_MESSAGE", &MultiLanguages::GAME_OVER_MESSAGE},
    {"ZOMBIES", &MultiLanguages::ZOMBIES},
    {"ZOMBIE_COUNT", &MultiLanguages::ZOMBIE_COUNT},
    {"SCORE", &MultiLanguages::SCORE},
    {"CURRENT_WAVE", &MultiLanguages::CURRENT_WAVE},
    {"INTERNET_MESSAGE", &MultiLanguages::INTERNET_MESSAGE},
    {"ERROR_SERVER", &MultiLanguages::ERROR_SERVER},
    {"ERROR_MESSAGE", &MultiLanguages::ERROR_MESSAGE},
    {"LEVEL_SHOP_MESSAGE", &MultiLanguages::LEVEL_SHOP_MESSAGE},
    {"LEVEL_SHOP_MESSAGE_ADS", &MultiLanguages::LEVEL_SHOP_MESSAGE_ADS},
    {"LEVEL", &MultiLanguages::LEVEL},
    {"SALE", &MultiLanguages::SALE},
    {"ACTION", &MultiLanguages::ACTION},
    {"GET_FREE", &MultiLanguages::GET_FREE},
    {"ADVERTISING", &MultiLanguages::ADVERTISING},
    {"ENTER", &MultiLanguages::ENTER},
    {"SECRET_ROOM_NOTIFICATION_TITLE", &MultiLanguages::SECRET_ROOM_NOTIFICATION_TITLE},
    {"SECRET_ROOM_NOTIFICATION_BODY", &MultiLanguages::SECRET_ROOM_NOTIFICATION_BODY},
    {"LEVEL_SALE_NOTIFICATION_TITLE", &MultiLanguages::LEVEL_SALE_NOTIFICATION_TITLE},
    {"LEVEL_SALE_NOTIFICATION_BODY", &MultiLanguages::LEVEL_SALE_NOTIFICATION_BODY},
    {"PLANK_0", &MultiLanguages::PLANK_0},
    {"PLANK_1", &MultiLanguages::PLANK_1},
    {"PLANK_2", &MultiLanguages::PLANK_2},
    {"PLANK_3", &MultiLanguages::PLANK_3},
    {"PLANK_4", &MultiLanguages::PLANK_4},
    {"CAR_DETAIL_0", &MultiLanguages::CAR_DETAIL_0},
    {"CAR_DETAIL_1", &MultiLanguages::CAR_DETAIL_1},
    {"CAR_DETAIL_2", &MultiLanguages::CAR_DETAIL_2},
    {"CAR_DETAIL_3", &MultiLanguages::CAR_DETAIL_3},
    {"CAR_DETAIL_4", &MultiLanguages::CAR_DETAIL_4},
    {"CAR_DETAIL_5", &MultiLanguages::CAR_DETAIL_5},
    {"CAR_DETAIL_6", &MultiLanguages::CAR_DETAIL_6},
    {"CAR_DETAIL_7", &MultiLanguages::CAR_DETAIL_7},
    {"CAR_DETAIL_8", &MultiLanguages::CAR_DETAIL_8},
    {"CAR_DETAIL_9", &MultiLanguages::CAR_DETAIL_9},
    {"CAR_DETAIL_10", &MultiLanguages::CAR_DETAIL_10},
    {"CAR_DETAIL_11", &MultiLanguages::CAR_DETAIL_11},
    {"CAR_DETAIL_12", &MultiLanguages::CAR_DETAIL_12},
    {"CAR_DETAIL_13", &MultiLanguages::CAR_DETAIL_13},
    {"CAR_DETAIL_14", &MultiLanguages::CAR_DETAIL_14},
    {"CAR_DETAIL_15", &MultiLanguages::CAR_DETAIL_15},
    {"STAGE", &MultiLanguages::STAGE},
    {"INSTALL", &MultiLanguages::INSTALL},
    {"TUTORIAL_1", &MultiLanguages::TUTORIAL_1},
    {"TUTORIAL_2", &MultiLanguages::TUTORIAL_2},
    {"TUTORIAL_3", &MultiLanguages::TUTORIAL_3},
    {"TUTORIAL_4", &MultiLanguages::TUTORIAL_4},
    {"TUTORIAL_5", &MultiLanguages::TUTORIAL_5},
    {"TUTORIAL_6", &MultiLanguages::TUTORIAL_6},
    {"TUTORIAL_7", &MultiLanguages::TUTORIAL_7},
    {"TUTORIAL_8", &MultiLanguages::TUTORIAL_8},
    {"TUTORIAL_9", &MultiLanguages::TUTORIAL_9},
    {"TUTORIAL_10", &MultiLanguages::TUTORIAL_10},
    {"TUTORIAL_11", &MultiLanguages::TUTORIAL_11},
    {"TUTORIAL_12", &MultiLanguages::TUTORIAL_12},
    {"SECRET_TUTORIAL_1", &MultiLanguages::SECRET_TUTORIAL_1},
    {"SECRET_TUTORIAL_2", &MultiLanguages::SECRET_TUTORIAL_2},
    {"PLANK_TUTORIAL_1", &MultiLanguages::PLANK_TUTORIAL_1},
    {"CAR_TUTORIAL_1", &MultiLanguages::CAR_TUTORIAL_1},
    {"CAR_TUTORIAL_2", &MultiLanguages::CAR_TUTORIAL_2},
    {"CAR_TUTORIAL_3", &MultiLanguages::CAR_TUTORIAL_3},
    {"NAIL", &MultiLanguages::NAIL},
    {"PLANK_HEALTH", &MultiLanguages::PLANK_HEALTH},
    {"PLANK_BUY", &MultiLanguages::PLANK_BUY},
    {"PLANK_USE", &MultiLanguages::PLANK_USE},
    // Weapon skins
    {"SKIN_DAMAGE", &MultiLanguages::SKIN_DAMAGE},
    {"SKIN_PARTS", &MultiLanguages::SKIN_PARTS},
    {"SKIN_USE", &MultiLanguages::SKIN_USE},
    {"SKIN_UPGRADE", &MultiLanguages::SKIN_UPGRADE},
    {"SKIN_GOLD", &MultiLanguages::SKIN_GOLD},
    {"SKIN_CAMO", &MultiLanguages::SKIN_CAMO},
    {"SKIN_DESERT", &MultiLanguages::SKIN_DESERT},
    {"SKIN_ARCTIC", &MultiLanguages::SKIN_ARCTIC},
    {"SKIN_RUST", &MultiLanguages::SKIN_RUST},
    {"SKIN_NEON", &MultiLanguages::SKIN_NEON},
    {"SKIN_BLOOD", &MultiLanguages::SKIN_BLOOD},
    {"SKIN_CHROME", &MultiLanguages::SKIN_CHROME},
    {"LEADERBOARD_WINDOW_TITLE", &MultiLanguages::LEADERBOARD_WINDOW_TITLE},
    {"LEADERBOARD_WINDOW_EMPTY", &MultiLanguages::LEADERBOARD_WINDOW_EMPTY},
    {"ITEM_MACHETE", &MultiLanguages::ITEM_MACHETE},
    {"ITEM_PISTOL", &MultiLanguages::ITEM_PISTOL},
    {"ITEM_ASSAULT_RIFLE", &MultiLanguages::ITEM_ASSAULT_RIFLE},
    {"ITEM_SHOTGUN", &MultiLanguages::ITEM_SHOTGUN},
    {"ITEM_MINIGUN", &MultiLanguages::ITEM_MINIGUN},
    {"ITEM_FLAMETHROWER", &MultiLanguages::ITEM_FLAMETHROWER},
    {"ITEM_ROCKET_LAUNCHER", &MultiLanguages::ITEM_ROCKET_LAUNCHER},
    {"ITEM_GRENADE_LAUNCHER", &MultiLanguages::ITEM_GRENADE_LAUNCHER},
    {"ITEM_HAND_GRENADE", &MultiLanguages::ITEM_HAND_GRENADE},
    {"ITEM_MEDIC_BAG", &MultiLanguages::ITEM_MEDIC_BAG},
    {"SHOP_USE", &MultiLanguages::SHOP_USE},
    {"LEVEL_NAME_BASE", &MultiLanguages::LEVEL_NAME_BASE},
    {"LEVEL_NAME_FARMHOUSE", &MultiLanguages::LEVEL_NAME_FARMHOUSE},
    {"LEVEL_NAME_WAREHOUSE", &MultiLanguages::LEVEL_NAME_WAREHOUSE},
    {"LEVEL_NAME_SCHOOL", &MultiLanguages::LEVEL_NAME_SCHOOL},
    {"LEVEL_NAME_HOSPITAL", &MultiLanguages::LEVEL_NAME_HOSPITAL},
    {"LEVEL_NAME_SUBWAY_STATION", &MultiLanguages::LEVEL_NAME_SUBWAY_STATION},
    {"LEVEL_NAME_MILITARY_BASE", &MultiLanguages::LEVEL_NAME_MILITARY_BASE},
    {"NO_CAR_PART", &MultiLanguages::NO_CAR_PART},
    {"LEADERBOARD", &MultiLanguages::LEADERBOARD},
    {"MORE_GAMES", &MultiLanguages::MORE_GAMES},
    {"QUIT", &MultiLanguages::QUIT},
    {"PRIVACY", &MultiLanguages::PRIVACY},
    {"BACK", &MultiLanguages::BACK},
    {"OK", &MultiLanguages::OK},
    {"CAR_PARTS", &MultiLanguages::CAR_PARTS},
    {"LEVEL_OFFER", &MultiLanguages::LEVEL_OFFER},
    {"QUALITY_VERY_LOW", &MultiLanguages::QUALITY_VERY_LOW},
    {"QUALITY_LOW", &MultiLanguages::QUALITY_LOW},
    {"QUALITY_MEDIUM", &MultiLanguages::QUALITY_MEDIUM},
    {"QUALITY_HIGH", &MultiLanguages::QUALITY_HIGH},
    {"QUALITY_VERY_HIGH", &MultiLanguages::QUALITY_VERY_HIGH},
    {"QUALITY_ULTRA", &MultiLanguages::QUALITY_ULTRA},
};

// Looks up each key by name and through its accessor in all eight languages. Both ways must lead
// to the very same string object.
TEST_F(MultiLanguagesTest, EachAccessorAnswersForItsKeyInEveryLanguage) {
    const auto& keys = MultiLanguages::Keys();
    // Stops early if the sizes differ. Equal sizes, together with the check for shared texts
    // below, mean that the table covers the catalogue one to one.
    ASSERT_EQ(std::size(kAccessors), keys.size()) << "a key without an accessor, or the reverse";
    for (int language = 0; language < 8; ++language) {
        MultiLanguages::SetLanguage(language);
        // Starts empty for each language, since the same key may only be met once within one
        // column.
        std::set<const std::string*> seen;
        for (const auto& accessor : kAccessors) {
            const std::string* byName = MultiLanguages::Text(accessor.key);
            ASSERT_NE(byName, nullptr) << accessor.key;
            // Comparing addresses catches an accessor wired to the wrong key even when the wording
            // is the same. TUTORIAL_7 and CAR_TUTORIAL_2 both read "Go to base" in English, so a
            // comparison of text would not tell them apart.
            EXPECT_EQ(byName, &accessor.text()) << accessor.key << " in " << MultiLanguages::Language;
            // insert reports false when the address is already in the set, which means that two
            // rows of the table lead to one string.
            EXPECT_TRUE(seen.insert(byName).second) << accessor.key << " shares another key's text";
        }
    }
}

TEST_F(MultiLanguagesTest, TextByNameIsExactAboutKeys) {
    // Near misses: an empty key, the wrong case, a trailing space, and numbers just outside their
    // series. Planks run from 0 to 4, car details from 0 to 15, and tutorials begin at 1.
    for (std::string_view key : {"", "start_game", "START_GAME ", "PLANK_5", "CAR_DETAIL_16", "TUTORIAL_0"}) {
        EXPECT_EQ(MultiLanguages::Text(key), nullptr) << "'" << key << "'";
    }
}

// A value for Language with the column index and the START_GAME text it must lead to.
struct CodeCase {
    // A std::string and not a C string, because one case holds a zero character inside its text.
    std::string code;
    int index;
    std::string_view startGame;
};

// Language is a plain string that can be set to anything, so the match has to be exact. The codes
// are the catalogue's own: "kr", "jp" and "cn" work while "ko", "ja" and "zh" give English. The
// last case is three characters long, "ru" plus a zero; a comparison that stopped at the zero
// would wrongly choose Russian.
TEST_F(MultiLanguagesTest, CodeChoosesTheColumnAndAnythingElseIsEnglish) {
    const CodeCase cases[] = {
        {"en", 0, "Start game"},
        {"ru", 1, "Играть"},
        {"es", 2, "Empezar juego"},
        {"de", 3, "Spiel beginnen"},
        {"pt", 4, "Começar o jogo"},
        {"kr", 5, "게임을 시작하다"},
        {"jp", 6, "ゲームを始める"},
        {"cn", 7, "开始游戏"},
        // unset, unknown, or not exactly one of the eight codes
        {"", 0, "Start game"},
        {"fr", 0, "Start game"},
        {"EN", 0, "Start game"},
        {"Ru", 0, "Start game"},
        {"ko", 0, "Start game"},
        {"ja", 0, "Start game"},
        {"zh", 0, "Start game"},
        {"cn ", 0, "Start game"},
        {"english", 0, "Start game"},
        {std::string("ru\0", 3), 0, "Start game"},
    };
    for (const auto& c : cases) {
        // Assigned directly and not through SetLanguage, which could only write one of the eight
        // codes.
        MultiLanguages::Language = c.code;
        EXPECT_EQ(MultiLanguages::GetLanguage(), c.index) << "'" << c.code << "'";
        EXPECT_EQ(MultiLanguages::START_GAME(), c.startGame) << "'" << c.code << "'";
        // Codes that choose another language are done here. The rest must match English for the
        // whole catalogue and not just for START_GAME.
        if (c.index != 0) continue;
        // A code that is not one of the eight reads English for every key.
        for (std::string_view key : MultiLanguages::Keys()) {
            // Read while the tested code is still set, and copied before the language changes for
            // the comparison.
            const std::string fallback = *MultiLanguages::Text(key);
            MultiLanguages::Language = "en";
            EXPECT_EQ(fallback, *MultiLanguages::Text(key)) << key << " with '" << c.code << "'";
            // Puts the tested code back for the next key. Without it, the remaining keys would be
            // read with "en" and compared with themselves.
            MultiLanguages::Language = c.code;
        }
    }
}

// Goes through each valid index and then values outside the range on both sides, from 8, the first
// one too high, to the limits of int.
TEST_F(MultiLanguagesTest, SetLanguageWritesTheCodeOfItsIndex) {
    // index goes in, code is what Language must then hold, and readBack is what GetLanguage must
    // make of that code.
    const struct {
        int index;
        std::string_view code;
        int readBack;
    } cases[] = {
        {0, "en", 0},
        {1, "ru", 1},
        {2, "es", 2},
        {3, "de", 3},
        {4, "pt", 4},
        {5, "kr", 5},
        {6, "jp", 6},
        {7, "cn", 7},
        // out of range falls back to English
        {8, "en", 0},
        {-1, "en", 0},
        {INT_MAX, "en", 0},
        {INT_MIN, "en", 0},
    };
    for (const auto& c : cases) {
        MultiLanguages::Language = "xx";  // unknown, so a missing write shows
        MultiLanguages::SetLanguage(c.index);
        // The code itself has to be compared. For index 8, a SetLanguage that wrote nothing would
        // leave "xx", which also reads back as 0 and would pass the check below.
        EXPECT_EQ(MultiLanguages::Language, c.code) << c.index;
        EXPECT_EQ(MultiLanguages::GetLanguage(), c.readBack) << c.index;
    }
}

TEST_F(MultiLanguagesTest, GetLanguagesListsTheLanguagesOwnNamesInIndexOrder) {
    // Each name is in its own language, at the index SetLanguage takes: "Deutsch" is at 3, the
    // index that writes "de".
    const std::vector<std::string> expected = {"English",   "Русский", "Español", "Deutsch",
                                               "Português", "한국어",  "日本語",  "中文"};
    // Held in a local copy so that it can be edited below.
    std::vector<std::string> names = MultiLanguages::GetLanguages();
    EXPECT_EQ(names, expected);
    // Each call hands out a new list: a caller that edits its copy leaves the next one intact.
    names[4] = "changed";
    EXPECT_EQ(MultiLanguages::GetLanguages(), expected);
}

// A reference to a text stays on the string of the language in which it was read. Changing the
// language only redirects later lookups, so code that shows a text has to look it up again to
// follow the change.
TEST_F(MultiLanguagesTest, TextAlreadyReadKeepsItsLanguage) {
    MultiLanguages::SetLanguage(1);
    // A reference and not a copy, so the check below would notice if the string behind it were
    // overwritten.
    const std::string& russian = MultiLanguages::PAUSE();
    MultiLanguages::SetLanguage(0);
    EXPECT_EQ(russian, "Пауза");
    EXPECT_EQ(MultiLanguages::PAUSE(), "Pause");
}

// Measures all lookups, by name and by accessor, with two known codes, an unknown one and an empty
// one, so the fallback to English is covered too.
TEST_F(MultiLanguagesTest, LookupsDoNotAllocate) {
    MultiLanguages::START_GAME();  // the first lookup builds the catalogue
    MultiLanguages::Text("START_GAME");
    for (const std::string code : {"ru", "fr", "", "cn"}) {
        // Set before the first reading, since assigning a string may allocate and must not be
        // counted.
        MultiLanguages::Language = code;
        const long before = allocationCount;
        // The sizes are added up and checked at the end, so the results of the lookups are really
        // used. The index alone may be 0, as it is for "fr".
        std::size_t total = MultiLanguages::GetLanguage();
        for (const auto& accessor : kAccessors) {
            total += accessor.text().size();
            // The key is passed as a view, so the lookup must not build a string from it.
            total += MultiLanguages::Text(accessor.key)->size();
        }
        // Changing the language is part of the measured stretch, so writing the new code must not
        // allocate either.
        MultiLanguages::SetLanguage(7);
        // Taken before the checks, because building their messages may allocate.
        const long allocations = allocationCount - before;
        EXPECT_EQ(allocations, 0) << "with '" << code << "'";
        EXPECT_GT(total, 0u);
    }
}

}  // namespace
}  // namespace game
