#pragma once
// The bot's work on the car: when a part is complete and not yet on the car,
// it walks into the car's zone at the base (that opens the car-parts
// window), taps the window's install button and walks on (leaving the zone
// closes the window).
namespace game {
class CarManager;
class GUIManager;
}  // namespace game

namespace app {

class AutoPlayCar {
public:
    // Some part is complete and not installed.
    static bool PartReady(const game::CarManager& cars);
    // Standing in the car's zone: true once the parts are on (or the window
    // never offered the install button).
    bool AtCar(game::GUIManager& gui, const game::CarManager& cars, float dt);
    void Reset() { seconds_ = 0; }

private:
    float seconds_ = 0;
};

}  // namespace app
