#pragma once
// The level-offer window: one level, either on sale (paid with money at a
// discount while the sale's timer runs) or free (the offer to a player who
// keeps dying early). GUIManager writes the offer and calls InitLevelShop.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
class Text;
class WidgetGroup;
}  // namespace platform

namespace game {

class AdvertismentManager;
class GameplayManager;
class GUIManager;

class GUILevelShopCollector : public platform::Behaviour {
public:
    int levelIndex = 0;
    int salePercent = 0;
    bool isAdvertising = false;                         // the free offer
    platform::Ref<platform::WidgetGroup> actionObject;  // the sale banner
    platform::Ref<platform::Text> actionLevelNameText;
    platform::Ref<platform::Text> actionShopText;
    platform::Ref<platform::Text> actionText;
    platform::Ref<platform::Text> actionPriceText;  // the old price
    platform::Ref<platform::Text> saleText;
    platform::Ref<platform::Text> timerText;
    platform::Ref<platform::Image> levelImage;
    platform::Ref<platform::Text> priceText;  // what the player pays
    platform::Ref<platform::Text> closeText;
    platform::Ref<platform::Text> advertisingText;
    platform::Ref<platform::Button> cancelButton;
    platform::Ref<platform::Button> buyButton;
    platform::Ref<GUIManager> guiManager;
    platform::Ref<GameplayManager> gameManager;
    platform::Ref<AdvertismentManager> adManager;

    void InitLevelShop();
    void LateUpdate() override;

    void Cancel();
    void Buy();
    int DiscountPrice() const;  // the price of the level less the sale's percent

    // cost − cost × percent / 100 in integers: 30 % off 25 000 is 17 500.
    static int DiscountPrice(int cost, int percent);

private:
    int shownSecond_ = -1;
};

}  // namespace game
