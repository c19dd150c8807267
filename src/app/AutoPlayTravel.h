#pragma once
// The bot's ways between the levels. At the base it walks into the portal,
// which opens the level map; on the map it buys the level it means to (the
// tile's buy button) and taps the enter button of the level it plays next:
// the mildest open level (the wave's row follows the global wave counter
// wherever it is fought; a later level makes its zombies stronger still).
// On a combat level, between waves, it
// walks back to the base through the level's exit in the gun shop: along
// the navmesh up to the shop's door, which stands open in the pause, then
// straight through it to the exit. Leaving a level in the pause stops its
// countdown; the wave counter stays, and the next visit starts with the
// ten-second countdown again.

#include "app/AutoPlayWalk.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
}

namespace game {
class GameplayManager;
class GUIManager;
class LoadLevel;
}  // namespace game

namespace app {

class AutoPlayReport;

class AutoPlayTravel {
public:
    // The level to play next: the mildest open one.
    static int Choose(const game::GameplayManager& gm);

    // With the map open: buys `buyLevel` (−1: none) and enters the chosen
    // level. True once the way is taken (the screen fades) or the map failed.
    bool AtMap(game::GameplayManager& gm, game::GUIManager& gui, int buyLevel, AutoPlayReport& report, float dt);
    // On a combat level, the pause on: toward the exit. True once there.
    bool ToExit(const platform::Transform& body, game::GameplayManager& gm, float dt, platform::Vec2& stick,
                bool& failed);
    bool InTheShop() const { return walk_.throughDoorway(); }  // past the gun shop's doorway
    void Reset();                                              // a new scene, a new visit

private:
    AutoPlayWalk walk_;
    platform::Ref<game::LoadLevel> exit_;  // the way out of the level being played
    bool bought_ = false;
    float wait_ = 0, seconds_ = 0;
};

}  // namespace app
