/*
 * Sets up a shop tile once at start: it settles the amount, writes it on the label, and binds the
 * button to a video that pays that amount through AdvertismentManager. The amount must be final
 * before the label and the listener take it, so both agree.
 */
#include "services/GUIInAppCollector.h"

#include "core/GameplayManager.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdvertismentManager.h"
#include "services/OrloSdk.h"

using namespace platform;

namespace game {

int GUIInAppCollector::AmountForWave(int wave, int base) {
    // Tested from the highest limit down, each one exclusive: wave 10 keeps the base, 11 gives
    // 750, 21 gives 1000 and 31 gives 1500. Above wave 10 the base no longer matters.
    if (wave > 30) return 1500;
    if (wave > 20) return 1000;
    if (wave > 10) return 750;
    return base;
}

void GUIInAppCollector::Start() {
    adManager = FindObjectOfType<AdvertismentManager>();
    gameManager = FindObjectOfType<GameplayManager>();
    if (ads)
        if (GameplayManager* gm = gameManager.Get()) money = AmountForWave(gm->currentWave, money);
    if (Text* t = textMoney.Get()) t->text = "$" + std::to_string(money);
    transform()->SetLocalScale({1, 1, 1});
    Button* b = buyButton.Get();
    if (!b) return;
    // Earlier listeners are cleared so that one click starts one video.
    b->onClick.RemoveAllListeners();
    Ref<AdvertismentManager> manager = adManager;
    const int amount = money;
    // Captures copies rather than the tile, so the reward can still be paid if the tile is gone
    // when the video ends.
    b->onClick.AddListener([manager, amount] {
        Orlo::Sdk::showVideo([manager, amount](Orlo::AdState s) {
            // Other states, such as a click or an error, pay nothing.
            if (s != Orlo::AdState::SUCC) return;
            if (AdvertismentManager* m = manager.Get()) m->MoneyForAds(amount);
        });
    });
}

EMBERLINE_REGISTER(GUIInAppCollector, platform::Behaviour) {
    t.Field("money", &GUIInAppCollector::money)
        .Field("textMoney", &GUIInAppCollector::textMoney)
        .Field("buyButton", &GUIInAppCollector::buyButton)
        .Field("ads", &GUIInAppCollector::ads)
        .Field("adManager", &GUIInAppCollector::adManager)
        .Field("gameManager", &GUIInAppCollector::gameManager);
}

}  // namespace game
