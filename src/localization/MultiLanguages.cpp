#include "localization/MultiLanguages.h"

#include <array>
#include <unordered_map>

#include "platform/core/TypeRegistry.h"

namespace game {
namespace {

// Index order is shared with the settings menu's language list and the
// saved language index, so it never changes.
constexpr std::array<std::string_view, 8> kCodes = {"en", "ru", "es", "de", "pt", "kr", "jp", "cn"};
constexpr std::array<std::string_view, 8> kDisplayNames = {"English",   "Русский", "Español", "Deutsch",
                                                           "Português", "한국어",  "日本語",  "中文"};

// The catalogue column of a code. Exact and case-sensitive; an empty or
// unknown code falls back to English. Compares in place, so it never allocates.
// Every code has two letters, so the pair decides it in one switch: a text
// lookup stays a few nanoseconds whatever the language.
constexpr unsigned Pair(char a, char b) { return (static_cast<unsigned char>(a) << 8) | static_cast<unsigned char>(b); }

std::size_t ColumnOf(std::string_view code) {
    if (code.size() != 2) return 0;
    switch (Pair(code[0], code[1])) {
        case Pair('r', 'u'): return 1;
        case Pair('e', 's'): return 2;
        case Pair('d', 'e'): return 3;
        case Pair('p', 't'): return 4;
        case Pair('k', 'r'): return 5;
        case Pair('j', 'p'): return 6;
        case Pair('c', 'n'): return 7;
        default: return 0;
    }
}

}  // namespace

std::vector<std::string> MultiLanguages::GetLanguages() { return {kDisplayNames.begin(), kDisplayNames.end()}; }

int MultiLanguages::GetLanguage() { return static_cast<int>(ColumnOf(Language)); }

void MultiLanguages::SetLanguage(int language) {
    const bool known = language >= 0 && language < static_cast<int>(kCodes.size());
    Language.assign(kCodes[known ? static_cast<std::size_t>(language) : 0]);
}

const std::string* MultiLanguages::Text(std::string_view key) {
    // Keys view the compiled-in table, so the map holds no copies and a
    // lookup by a string_view allocates nothing.
    static const std::unordered_map<std::string_view, std::size_t> rowOfKey = [] {
        std::unordered_map<std::string_view, std::size_t> rows;
        for (std::size_t row = 0; row < catalogueSize; ++row) rows.emplace(catalogue[row].key, row);
        return rows;
    }();
    const auto found = rowOfKey.find(key);
    return found == rowOfKey.end() ? nullptr : &Entry(found->second);
}

const std::vector<std::string_view>& MultiLanguages::Keys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> all;
        all.reserve(catalogueSize);
        for (std::size_t row = 0; row < catalogueSize; ++row) all.push_back(catalogue[row].key);
        return all;
    }();
    return keys;
}

const std::string& MultiLanguages::Entry(std::size_t row) {
    // The strings are made once, on the first lookup, and live for the whole
    // process: accessors hand out references, so widgets may keep them.
    static const std::vector<std::array<std::string, 8>> texts = [] {
        std::vector<std::array<std::string, 8>> all(catalogueSize);
        for (std::size_t r = 0; r < catalogueSize; ++r) {
            for (std::size_t column = 0; column < kCodes.size(); ++column) {
                all[r][column].assign(catalogue[r].text[column]);
            }
        }
        return all;
    }();
    return texts[row][ColumnOf(Language)];
}

// The console reaches the language operations and every text by its key
// (`call MultiLanguages.START_GAME`), as the game's code does.
EMBERLINE_REGISTER_STATICS(MultiLanguages, "MultiLanguages", MultiLanguages) {
    t.Static("GetLanguages", &MultiLanguages::GetLanguages)
        .Static("GetLanguage", &MultiLanguages::GetLanguage)
        .Static("SetLanguage", &MultiLanguages::SetLanguage);
    for (std::string_view key : MultiLanguages::Keys())
        t.Static(std::string(key), 0,
                 [key](const platform::Json&, const platform::RefCodec&, platform::Json& result, std::string&) {
                     result = *MultiLanguages::Text(key);
                     return true;
                 });
}

}  // namespace game
