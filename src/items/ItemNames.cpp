/*
 * Turns a record's name into a text key and looks it up, falling back to the name as given.
 */
#include "items/ItemNames.h"

#include <cctype>

#include "localization/MultiLanguages.h"

namespace game {

std::string ShownName(const char* prefix, const std::string& name) {
    std::string key = prefix;
    for (char c : name) {
        // The character functions need a non-negative value, hence the cast. With the prefix
        // ITEM_, "M-4 b" gives ITEM_M_4_B.
        const auto u = static_cast<unsigned char>(c);
        key += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    if (const std::string* text = MultiLanguages::Text(key)) return *text;
    return name;
}

}  // namespace game
