#pragma once
// What the bot sees of the player's progress, as the store keys that must
// hold it and their values: the wave counters (the global one and one per
// level), the level, money and kills, the levels open, every owned weapon
// with its magazine and spare rounds, the medic bags, the plank kinds owned
// and the one in use, the car parts and the tutorial done. A run that ends
// at the end of a wave checks the store against it, in the program and
// (scripts/soak.py) from another start of it.
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace game {
class GameplayManager;
class PlayerInventory;
}  // namespace game

namespace app {

// {"CurrentWave": 12, "WavesOnLevels": [0, 9, 3], "WeaponID4": 1, …}: integers
// (booleans as 1 and 0) and integer arrays, the way the store keeps them.
platform::Json SeenProgress(const game::GameplayManager& gm, const game::PlayerInventory* inventory,
                            bool tutorialCleared);

// The keys whose stored value differs from `seen`, lacks its check entry or
// fails it, and every key the store finds tampered with; empty when it holds.
std::vector<std::string> CheckStore(const platform::Json& seen);

}  // namespace app
