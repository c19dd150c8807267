/*
 * Works the car stop by polling: each frame it looks for a waiting part, taps the open window's
 * install button, and otherwise lets a time limit run down.
 */
#include "app/AutoPlayCar.h"

#include "loot/CarManager.h"
#include "loot/GUICarDetails.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace app {
namespace {
constexpr float kGiveUpSeconds = 5.0f;
EMBERLINE_REQUIRE(kBotNeedsCarZone, "GameScene", Component, "CarDetails", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsCarWindow, "GameScene", Component, "GUICarDetails", "AutoPlay");
}  // namespace

bool AutoPlayCar::PartReady(const game::CarManager& cars) {
    for (const auto& part : cars.carDetails)
        if (part.isCollected && !part.isShown) return true;
    return false;
}

bool AutoPlayCar::AtCar(game::GUIManager& gui, const game::CarManager& cars, float dt) {
    if (!PartReady(cars)) return true;
    seconds_ += dt;
    GameObject* window = gui.carDetailsWindow.Get();
    // A tap that leaves another part waiting returns false, so a later frame can tap again.
    if (window && window->activeSelf())
        if (auto* list = window->GetComponent<game::GUICarDetails>())
            if (Button* install = list->instalButton.Get(); install && install->Click()) return !PartReady(cars);
    // The time adds up over the whole stop, so without Reset the next one would give up early.
    return seconds_ > kGiveUpSeconds;
}

}  // namespace app
