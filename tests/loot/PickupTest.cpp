/*
 * Drops money and medic bags into GameScene, touches them with colliders and follows what comes of
 * it: the balance or item count, the saved value and the line in the message feed. The collider is
 * passed straight to OnTriggerEnter, so no physics step is involved. The feed tests skip the
 * pickups and call the feed directly, then step frames to watch its lines appear, move and fade.
 * The feed copies its lines from inactive templates, so both templates must be set before the
 * first message.
 */
#include "../ui/ShellScenes.h"
#include "core/GameStore.h"
#include "items/ItemData.h"
#include "items/PlayerInventory.h"
#include "loot/GUILootMessageCollector.h"
#include "loot/LootMessages.h"
#include "loot/MedicBagLoot.h"
#include "loot/MoneyLoot.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"
#include "ui/GUIMessageCollector.h"

using namespace platform;
using game::GameStore;

namespace {

class PickupTest : public ShellFixture {
protected:
    BoxCollider* playerBody = nullptr;
    BoxCollider* otherBody = nullptr;
    game::LootMessages* feed = nullptr;

    void SetUp() override {
        ShellFixture::SetUp();
        InstallAudio(false);
        LoadNow("GameScene");
        Frames(2);
        playerBody = GameObject::Find("Player")->AddComponent<BoxCollider>();
        otherBody = GameObject::Create("Crate")->AddComponent<BoxCollider>();
        GameObject::Create("PickUpItem")->AddComponent<AudioSource>()->clip = "pickup_money";
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        GameObject* f = GameObject::Create("LootFeed", canvas->transform());
        f->AddComponent<RectTransform>();
        feed = f->AddComponent<game::LootMessages>();
        feed->lootMessageTemplate = LineTemplate<game::GUILootMessageCollector>("LootLine");
        feed->textMessageTemplate = LineTemplate<game::GUIMessageCollector>("TextLine");
        Frames(1);
    }
    // C is the collector that the feed fills in on each copy. The template stays inactive so that
    // it does not run as a line itself.
    template <class C>
    GameObject* LineTemplate(const char* name) {
        GameObject* t = GameObject::Create(name);
        t->SetActive(false);
        t->AddComponent<RectTransform>();
        t->AddComponent<WidgetGroup>();
        t->AddComponent<C>();
        return t;
    }
    // The loot sits under a root of its own, as the money pickup switches off its parent and not
    // just itself. The frame lets the loot start before it is touched.
    template <class Loot>
    Loot* Place(const char* name) {
        GameObject* root = GameObject::Create(std::string(name) + "Root");
        Loot* loot = GameObject::Create(name, root->transform())->template AddComponent<Loot>();
        Frames(1);
        return loot;
    }
    // Lines about to be destroyed are still children of the feed for a while, so they are left
    // out. The order is that of the children, with the newest last.
    std::vector<GameObject*> Lines() const {
        std::vector<GameObject*> out;
        for (Transform* c : feed->transform()->children())
            if (!c->gameObject()->IsPendingDestroy()) out.push_back(c->gameObject());
        return out;
    }
};

}  // namespace

TEST_F(PickupTest, MoneyPaysByTheLevelsSerialNumberAndSavesTheWholeBalance) {
    // The bounds are 350 and 549 plus 100 times the serial number, so serial number 2 gives 550
    // and 749.
    const std::tuple<int, int, int> cases[] = {{0, 350, 549}, {2, 550, 749}};
    for (const auto& [serial, lo, hi] : cases) {
        Gm()->currentLevel = serial;  // serial numbers equal the indices in this scene
        int seen_lo = 100000, seen_hi = -1;
        // Two hundred draws from 200 possible sums make it next to certain that one falls within
        // 30 of each end, as the last two checks expect.
        for (int i = 0; i < 200; ++i) {
            const int before = Gm()->playerMoney;
            Gm()->AddMoneyTemp(5);  // unsaved kill money is saved with the pickup
            auto* loot = Place<game::MoneyLoot>("Money");
            // The crate comes first, to show that a wrong collider neither pays nor uses up the
            // pickup.
            loot->OnTriggerEnter(*otherBody);
            EXPECT_EQ(Gm()->playerMoney, before + 5) << "only the player picks up";
            loot->OnTriggerEnter(*playerBody);
            loot->OnTriggerEnter(*playerBody);  // once only
            const int paid = Gm()->playerMoney - before - 5;
            seen_lo = std::min(seen_lo, paid);
            seen_hi = std::max(seen_hi, paid);
            EXPECT_EQ(GameStore::GetInt("PlayerMoney"), Gm()->playerMoney);
            EXPECT_FALSE(loot->transform()->parent()->gameObject()->activeSelf());
        }
        EXPECT_GE(seen_lo, lo);
        EXPECT_LE(seen_hi, hi);
        EXPECT_LT(seen_lo, lo + 30);  // the whole range is drawn
        EXPECT_GT(seen_hi, hi - 30);
    }
    EXPECT_TRUE(GameObject::Find("PickUpItem")->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(PickupTest, MedicBagAddsOneEvenAtTheShopLimit) {
    GameObject* record = GameObject::Create("MedicBagRecord");
    record->AddComponent<game::ItemData>()->itemID = 31;
    auto* inventory = GameObject::Create("Inventory")->AddComponent<game::PlayerInventory>();
    auto entry = std::make_shared<game::ItemCollector>();
    entry->item = record->GetComponent<game::ItemData>();
    entry->count = 5;  // the shop's limit
    inventory->itemsList.push_back(entry);
    auto* bag = Place<game::MedicBagLoot>("MedicBag");
    bag->OnTriggerEnter(*playerBody);
    EXPECT_EQ(entry->count, 6);
    EXPECT_EQ(GameStore::GetInt("MedicBagCount"), 6);
    EXPECT_FALSE(bag->gameObject()->activeSelf());
    // Money switches off its whole root, the medic bag just itself; its root must stay active
    // here.
    EXPECT_TRUE(bag->transform()->parent()->gameObject()->activeSelf()) << "without a loot room only the bag goes";
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->GetComponent<game::GUILootMessageCollector>()->lootCount, "+1");
    Frames(130);
    EXPECT_EQ(GameObject::Find("MedicBag"), nullptr);
}

TEST_F(PickupTest, TheFeedAddsBelowAndMovesUpByHalfItsGrowth) {
    auto* rect = feed->GetComponent<RectTransform>();
    rect->SetSizeDelta({300, 50});
    const float y0 = feed->transform()->localPosition().y;
    feed->ShowLootMessage("+$1", "coin");
    // This frame lets the feed take 50 as its old height. The later growth to 150 is then 100, and
    // half of it moves the feed up by 50.
    Frames(1);
    feed->ShowLootMessage("+$2", "coin");
    feed->ShowTextMessage("hello", 5);
    rect->SetSizeDelta({300, 150});
    Frames(1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]->GetComponent<game::GUIMessageCollector>()->message, "hello");
    EXPECT_EQ(lines[1]->GetComponent<game::GUILootMessageCollector>()->lootCount, "+$2");
    EXPECT_FLOAT_EQ(feed->transform()->localPosition().y, y0 + 50);
}

TEST_F(PickupTest, LinesFadeAfterTheirTime) {
    feed->ShowLootMessage("+$1", "coin");
    feed->ShowTextMessage("now", 0);
    feed->ShowTextMessage("later", 5);
    Frames(2);
    auto alpha = [](GameObject* o) { return o->GetComponent<WidgetGroup>()->alpha(); };
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(alpha(lines[0]), 1.0f);
    EXPECT_LT(alpha(lines[1]), 1.0f) << "a display time of 0 fades at once";
    EXPECT_EQ(alpha(lines[2]), 1.0f);
    // By now the loot line is fading. Seventy frames later, at about 3.2 s, it and the "now" line
    // are gone, while "later" still has time left from its 5 s.
    Frames(120);  // 2.03 s
    EXPECT_LT(alpha(Lines()[0]), 1.0f);
    Frames(70);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->GetComponent<game::GUIMessageCollector>()->message, "later");
}

TEST_F(PickupTest, AMessageLineStartingTransparentGoesAtOnce) {
    // Copies take over the template's alpha, and a line at 0 counts as faded out, so it goes
    // despite its 5 s. A template for visible lines must therefore start above 0.
    feed->textMessageTemplate->GetComponent<WidgetGroup>()->SetAlpha(0);
    feed->ShowTextMessage("ghost", 5);
    Frames(2);
    EXPECT_TRUE(Lines().empty());
}
