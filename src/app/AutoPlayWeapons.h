#pragma once
// The weapons the bot likes best, first: the fight takes the best one it owns
// that has rounds, the shop buys the next better gun. Explosives and the
// flamethrower are not for a crowded hall; a blade is the last resort.
#include <algorithm>
#include <iterator>

namespace app {

inline constexpr int kBotFirearms[] = {7, 4, 6, 5, 3, 12, 2};
inline constexpr int kBotMelee[] = {13, 1};

// The place of a firearm in the bot's liking (0 is best), −1 for anything else.
inline int FirearmRank(int itemID) {
    const auto* at = std::find(std::begin(kBotFirearms), std::end(kBotFirearms), itemID);
    return at == std::end(kBotFirearms) ? -1 : static_cast<int>(at - std::begin(kBotFirearms));
}

// The place of any weapon to hold: firearms with rounds first, then blades;
// −1 for a firearm without rounds or anything the bot does not hold.
inline int WeaponRank(int itemID, bool loaded) {
    if (const int gun = FirearmRank(itemID); gun >= 0) return loaded ? gun : -1;
    const auto* at = std::find(std::begin(kBotMelee), std::end(kBotMelee), itemID);
    if (at == std::end(kBotMelee)) return -1;
    return static_cast<int>(std::size(kBotFirearms)) + static_cast<int>(at - std::begin(kBotMelee));
}

}  // namespace app
