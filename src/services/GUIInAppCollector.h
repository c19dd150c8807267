#pragma once
// The money tile of the weapon shop: a rewarded video pays its amount,
// which grows with the wave number when the tile is an ad tile.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class AdvertismentManager;
class GameplayManager;

class GUIInAppCollector : public platform::Behaviour {
public:
    int money = 500;
    platform::Ref<platform::Text> textMoney;
    platform::Ref<platform::Button> buyButton;
    bool ads = false;
    platform::Ref<AdvertismentManager> adManager;
    platform::Ref<GameplayManager> gameManager;

    void Start() override;

    // The tile's amount at a wave: 750 above 10, 1000 above 20, 1500 above 30, else `base`.
    static int AmountForWave(int wave, int base);
};

}  // namespace game
