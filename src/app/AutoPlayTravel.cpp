#include "app/AutoPlayTravel.h"

#include <algorithm>

#include "app/AutoPlayReport.h"
#include "core/BalanceSettings.h"
#include "core/GUILevelItemCollector.h"
#include "core/GUILevelMap.h"
#include "core/GameplayManager.h"
#include "core/LoadLevel.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace app {
namespace {
constexpr float kTapSeconds = 0.1f;
constexpr float kOpenSeconds = 0.3f;
constexpr float kMapSeconds = 5.0f;  // a map that never offers the way in
constexpr float kBeforeDoor = 1.3f;  // metres in front of the gun shop's doorway
constexpr float kInsideDoor = 1.7f;  // … and behind it, past the door standing open

EMBERLINE_REQUIRE(kBotNeedsPortal, "GameScene", Component, "LevelShop", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsMap, "GameScene", Component, "GUILevelMap", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsWays, "GameScene", Component, "LoadLevel", "AutoPlay");

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

game::GUILevelItemCollector* Tile(game::GUIManager& gui, int levelIndex) {
    GameObject* window = gui.levelMapWindow.Get();
    if (!window) return nullptr;
    for (auto* tile : window->GetComponentsInChildren<game::GUILevelItemCollector>())
        if (tile->levelIndex == levelIndex && !tile->gameObject()->IsPendingDestroy()) return tile;
    return nullptr;
}

// The way out of the current level: the nearest way that leads to the base
// and has a trigger to walk into.
game::LoadLevel* Exit(Vec3 at) {
    game::LoadLevel* best = nullptr;
    float bestDistance = 0;
    for (game::LoadLevel* way : FindObjectsOfType<game::LoadLevel>()) {
        if (way->levelIndex != 0 || !way->GetComponent<BoxCollider>()) continue;
        const float d = Distance(Flat(at), Flat(way->transform()->position()));
        if (!best || d < bestDistance) {
            best = way;
            bestDistance = d;
        }
    }
    return best;
}
}  // namespace

int AutoPlayTravel::Choose(const game::GameplayManager& gm) {
    // The wave's row and multipliers follow the global wave counter wherever
    // it is fought; a level's own multipliers scale the zombies' health and
    // damage on top, and its money by about as much as their health. The
    // mildest open level clears a wave soonest and safest.
    int best = gm.levels.size() > 1 ? 1 : 0;
    float bestHarm = 0;
    for (size_t i = 1; i < gm.levels.size(); ++i) {
        if (!gm.levels[i].isOpen) continue;
        const int level = static_cast<int>(i);
        const float harm =
            game::BalanceSettings::GetLevelSettings(level, 1) * game::BalanceSettings::GetLevelSettings(level, 2);
        if (bestHarm == 0 || harm < bestHarm) {
            best = level;
            bestHarm = harm;
        }
    }
    return best;
}

void AutoPlayTravel::Reset() {
    walk_.Reset();
    exit_ = nullptr;
    bought_ = false;
    wait_ = seconds_ = 0;
}

bool AutoPlayTravel::AtMap(game::GameplayManager& gm, game::GUIManager& gui, int buyLevel, AutoPlayReport& report,
                           float dt) {
    // The tiles take their buttons' handlers a frame after the map is first up.
    if (seconds_ == 0) wait_ = kOpenSeconds;
    seconds_ += dt;
    wait_ -= dt;
    if (wait_ > 0) return false;
    wait_ = kTapSeconds;
    if (seconds_ > kMapSeconds) return true;
    if (buyLevel > 0 && !bought_) {
        game::GUILevelItemCollector* tile = Tile(gui, buyLevel);
        if (!tile) return false;  // the tiles come with the map's first opening
        const int before = gm.playerMoney;
        if (Button* buy = tile->buyButton.Get(); buy && buy->Click() && gm.playerMoney < before) report.Bought();
        bought_ = true;
        return false;
    }
    game::GUILevelItemCollector* tile = Tile(gui, Choose(gm));
    Button* enter = tile ? tile->enterButton.Get() : nullptr;
    return enter && enter->Click();
}

bool AutoPlayTravel::ToExit(const Transform& body, game::GameplayManager& gm, float dt, Vec2& stick, bool& failed) {
    if (!exit_) exit_ = Exit(body.position());
    game::LoadLevel* exit = exit_.Get();
    GameObject* block = gm.doorBlock.Get();
    if (!exit || !block) {
        failed = true;
        return false;
    }
    // The doorway's middle, and which side of it the hall is: the block is a
    // thin panel across the doorway, the exit lies in the shop behind it.
    const Vec3 middle = block->transform()->position();
    Vec3 across = Flat(block->transform()->forward()).Normalized();
    const Vec3 out = exit->transform()->position();
    if (Dot(Flat(middle - out), across) < 0) across = across * -1.0f;
    // In past the open door, then along the shop's front wall into the exit.
    const Vec3 inside = middle - across * kInsideDoor;
    const Vec3 exitAtDepth = out + across * Dot(Flat(inside - out), across);
    return walk_.Through(body, middle + across * kBeforeDoor, inside, exitAtDepth, dt, stick, failed);
}

}  // namespace app
