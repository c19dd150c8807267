#pragma once
// What the shop and the inventory call an item or a level: the catalogue's
// text for the record's name ("Assault Rifle" reads ITEM_ASSAULT_RIFLE),
// or the name itself when the catalogue has none.
#include <string>

namespace game {

std::string ShownName(const char* prefix, const std::string& name);
inline std::string ShownItemName(const std::string& itemName) { return ShownName("ITEM_", itemName); }
inline std::string ShownLevelName(const std::string& levelName) { return ShownName("LEVEL_NAME_", levelName); }

}  // namespace game
