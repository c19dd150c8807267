/*
 * Checks what a money tile offers for a wave, what a click on it pays, and that loading the game
 * scene twice leaves one ad manager. The amount is tested by a direct call, the rest inside a
 * loaded GameScene. Values in GameStore are set before the load, so that the scene starts from
 * them.
 */
#include "../ui/ShellScenes.h"
#include "core/GameStore.h"
#include "platform/ui/Button.h"
#include "services/GUIInAppCollector.h"

using namespace platform;
using game::GameStore;

namespace {
class AdRewardsTest : public ShellFixture {};
}  // namespace

TEST(GUIInAppCollectorAmount, GrowsWithTheWave) {
    // Pairs on both sides of each step: the base of 500 counts once up to wave 10, 1.5 times up to
    // 20, twice up to 30 and three times at 31.
    const std::pair<int, int> cases[] = {{0, 500}, {10, 500}, {11, 750}, {20, 750}, {21, 1000}, {30, 1000}, {31, 1500}};
    for (const auto& [wave, amount] : cases)
        EXPECT_EQ(game::GUIInAppCollector::AmountForWave(wave, 500), amount) << wave;
}

TEST_F(AdRewardsTest, TheMoneyTileShowsItsAmountAndPaysAtOnceOnTheDesktop) {
    GameStore::SetInt("CurrentWave", 21);
    GameStore::SetInt("PlayerMoney", 100);
    LoadNow("GameScene");
    Frames(1);
    GameObject* tile = GameObject::Create("MoneyTile");
    // Kept inactive while it is put together, so the collector has its text and button before it
    // first runs.
    tile->SetActive(false);
    auto* c = tile->AddComponent<game::GUIInAppCollector>();
    c->ads = true;
    c->textMoney = tile->AddComponent<Text>();
    c->buyButton = tile->AddComponent<Button>();
    tile->SetActive(true);
    Frames(1);
    EXPECT_EQ(c->textMoney->text, "$1000");
    ASSERT_TRUE(c->buyButton->Click());
    EXPECT_EQ(Gm()->playerMoney, 1100);
    EXPECT_EQ(GameStore::GetInt("PlayerMoney"), 1100);
}

TEST_F(AdRewardsTest, ASecondManagerRemovesItselfAndTheCheckRunsOnce) {
    LoadNow("GameScene");
    Frames(1);
    auto* first = FindObjectOfType<game::AdvertismentManager>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->hasConnect) << "no network: the check answers false";
    first->hasConnect = true;  // a later check would overwrite this
    LoadNow("GameScene");
    Frames(2);
    EXPECT_EQ(FindObjectsOfType<game::AdvertismentManager>().size(), 1u);
    EXPECT_EQ(FindObjectOfType<game::AdvertismentManager>(), first);
    EXPECT_TRUE(first->hasConnect);
}
