/*
 * Presents one level as an offer, either at a reduced price or free for watching an advertisement,
 * and carries out the player's choice. levelIndex, salePercent and isAdvertising must be set
 * before InitLevelShop, which finds the managers, fills the texts and wires the buttons. Buy takes
 * the route isAdvertising selects and then closes the window through Cancel. LateUpdate separately
 * keeps the countdown text current from a timer held under the GameplayManager.
 */
#include "core/GUILevelShopCollector.h"

#include <cstdio>

#include "core/GameplayManager.h"
#include "core/LevelPicture.h"
#include "items/ItemNames.h"
#include "localization/MultiLanguages.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Timers.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"
#include "services/AdvertismentManager.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace game {

namespace {
// Skips an unassigned text, so a window without some of its labels still fills the others.
void Write(const Ref<Text>& t, const std::string& text) {
    if (Text* w = t.Get()) w->text = text;
}
}  // namespace

// The product is formed in long long, because a cost above about 21 million times 100 would
// overflow an int. The discount is rounded down: 999 at 15 percent takes off 149, not 149.85, and
// leaves 850.
int GUILevelShopCollector::DiscountPrice(int cost, int percent) {
    return cost - static_cast<int>((static_cast<long long>(cost) * percent) / 100);
}

// Returns 0 when there is no such level. InitLevelShop and Buy both get the price here, so the
// amount shown and the amount charged agree as long as the offer's fields stay the same.
int GUILevelShopCollector::DiscountPrice() const {
    const GameplayManager* gm = gameManager.Get();
    if (!gm || levelIndex < 0 || static_cast<size_t>(levelIndex) >= gm->levels.size()) return 0;
    return DiscountPrice(gm->levels[static_cast<size_t>(levelIndex)].levelCost, salePercent);
}

// Safe to run again for a new offer in the same scene: each branch below sets the banner and buy
// button fully, and the click handlers are replaced, not added to.
void GUILevelShopCollector::InitLevelShop() {
    gameManager = FindObjectOfType<GameplayManager>();
    guiManager = FindObjectOfType<GUIManager>();
    adManager = FindObjectOfType<AdvertismentManager>();
    // No countdown value is -1, so the next LateUpdate writes the timer text even if the second
    // has not changed.
    shownSecond_ = -1;
    const GameplayManager* gm = gameManager.Get();
    // Null when the index or manager is missing; the window then shows an empty name and a price
    // of $0 and keeps its old picture.
    const Levels* level = gm && levelIndex >= 0 && static_cast<size_t>(levelIndex) < gm->levels.size()
                              ? &gm->levels[static_cast<size_t>(levelIndex)]
                              : nullptr;
    if (level) ShowLevelPicture(levelImage.Get(), level->levelImage);
    Write(closeText, MultiLanguages::CLOSE());
    if (Text* t = advertisingText.Get()) t->gameObject()->SetActive(isAdvertising);
    const std::string name = level ? ShownLevelName(level->levelName) : std::string();
    Write(actionLevelNameText, "<size=40>" + MultiLanguages::LEVEL() + "</size> <color=#FF3B39>«" + name + "»</color>");
    Write(actionShopText, MultiLanguages::LEVEL_SHOP_MESSAGE());
    Write(advertisingText, MultiLanguages::ADVERTISING());
    Write(actionText, MultiLanguages::ACTION());
    // This is the full price, shown beside the percentage; the reduced one goes into priceText
    // below.
    Write(actionPriceText, "$" + std::to_string(level ? level->levelCost : 0));
    Write(saleText, MultiLanguages::SALE() + " -" + std::to_string(salePercent) + "%");
    const int price = DiscountPrice();
    Button* buy = buyButton.Get();
    if (isAdvertising) {
        // Alpha 0 alone would leave an invisible banner that still catches clicks, so interaction
        // and raycasts are switched off as well.
        if (WidgetGroup* g = actionObject.Get()) {
            g->SetAlpha(0);
            g->interactable = false;
            g->blocksRaycasts = false;
        }
        // A free offer does not depend on money, and an earlier sale may have left the button
        // disabled.
        if (buy) buy->interactable = true;
        Write(priceText, MultiLanguages::GET_FREE());
    } else {
        // A free offer earlier in this scene hid the banner; a sale shows it again.
        if (WidgetGroup* g = actionObject.Get()) {
            g->SetAlpha(1);
            g->interactable = true;
            g->blocksRaycasts = true;
        }
        // Decided once, as the window opens.
        if (buy) buy->interactable = gm && gm->playerMoney >= price;
        Write(priceText, "$" + std::to_string(price));
    }
    // The handlers capture a Ref and resolve it on each click, so they do nothing once this object
    // is gone.
    Ref<GUILevelShopCollector> self(this);
    if (Button* b = cancelButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (GUILevelShopCollector* c = self.Get()) c->Cancel();
        });
    }
    if (buy) {
        buy->onClick.RemoveAllListeners();
        buy->onClick.AddListener([self] {
            if (GUILevelShopCollector* c = self.Get()) c->Buy();
        });
    }
}

// Closes the window without touching the offer; Buy uses it too.
void GUILevelShopCollector::Cancel() {
    if (GUIManager* gui = guiManager.Get()) gui->DisablePanel(gui->levelShopWindow, true);
}

// The window closes on every path, even when the manager needed for the chosen route is missing
// and nothing was requested.
void GUILevelShopCollector::Buy() {
    if (isAdvertising) {
        if (AdvertismentManager* ads = adManager.Get()) ads->LevelForAds(levelIndex);
    } else if (GameplayManager* gm = gameManager.Get()) {
        // The reduced price is passed along, so BuyLevelForSale does not have to know salePercent.
        gm->BuyLevelForSale(levelIndex, DiscountPrice());
    }
    Cancel();
}

// The timer is looked up by owner and name, so both must match the ones it was started with. A
// negative remainder counts as no timer and leaves the text alone.
void GUILevelShopCollector::LateUpdate() {
    const GameplayManager* gm = gameManager.Get();
    if (!gm) return;
    const float remaining = Timers::Instance().Remaining(gm, "LevelSaleTimer");
    if (remaining < 0) return;
    const int total = static_cast<int>(remaining);
    // Formats at most once per displayed second, not on every frame.
    if (total == shownSecond_) return;
    shownSecond_ = total;
    char buf[16];
    // 3725 seconds gives 01:02:05. Hours wrap at 24, so each field stays at two digits and the
    // text always fits the buffer.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", (total / 3600) % 24, (total / 60) % 60, total % 60);
    if (Text* t = timerText.Get()) t->text = buf;
}

// DiscountPrice is overloaded, so the cast is needed to pick the const member without arguments
// for the discountPrice property.
EMBERLINE_REGISTER(GUILevelShopCollector, platform::Behaviour) {
    t.Field("levelIndex", &GUILevelShopCollector::levelIndex)
        .Field("salePercent", &GUILevelShopCollector::salePercent)
        .Field("isAdvertising", &GUILevelShopCollector::isAdvertising)
        .Field("actionObject", &GUILevelShopCollector::actionObject)
        .Field("actionLevelNameText", &GUILevelShopCollector::actionLevelNameText)
        .Field("actionShopText", &GUILevelShopCollector::actionShopText)
        .Field("actionText", &GUILevelShopCollector::actionText)
        .Field("actionPriceText", &GUILevelShopCollector::actionPriceText)
        .Field("saleText", &GUILevelShopCollector::saleText)
        .Field("timerText", &GUILevelShopCollector::timerText)
        .Field("levelImage", &GUILevelShopCollector::levelImage)
        .Field("priceText", &GUILevelShopCollector::priceText)
        .Field("closeText", &GUILevelShopCollector::closeText)
        .Field("advertisingText", &GUILevelShopCollector::advertisingText)
        .Field("cancelButton", &GUILevelShopCollector::cancelButton)
        .Field("buyButton", &GUILevelShopCollector::buyButton)
        .Field("guiManager", &GUILevelShopCollector::guiManager)
        .Field("gameManager", &GUILevelShopCollector::gameManager)
        .Field("adManager", &GUILevelShopCollector::adManager)
        .Property("discountPrice",
                  static_cast<int (GUILevelShopCollector::*)() const>(&GUILevelShopCollector::DiscountPrice))
        .Method("InitLevelShop", &GUILevelShopCollector::InitLevelShop)
        .Method("Cancel", &GUILevelShopCollector::Cancel)
        .Method("Buy", &GUILevelShopCollector::Buy);
}

}  // namespace game
