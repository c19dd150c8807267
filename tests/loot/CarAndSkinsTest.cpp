// The car manager's rationing of pieces over the waves and a part's row in
// the window; the skin manager's wearing and collecting, the damage text in
// every language, and the skin-part pickup (which pays money once every skin
// is complete).
#include <set>
#include <string>

#include "../ui/ShellScenes.h"
#include "combat/ArmControllerScript.h"
#include "combat/SkinManager.h"
#include "core/GameStore.h"
#include "items/ItemData.h"
#include "localization/MultiLanguages.h"
#include "loot/CarManager.h"
#include "loot/GUIDetailItemCollector.h"
#include "loot/GUILootMessageCollector.h"
#include "loot/LootMessages.h"
#include "loot/WeaponLoot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "ui/GUIMessageCollector.h"

using namespace platform;
using game::CarManager;
using game::GameStore;
using game::MultiLanguages;
using game::SkinManager;

namespace {

// The fixture loads GameScene and leaves the managers to the tests, which build them with Car() or
// Skins(). Both helpers fill an inactive object, switch it on and run one frame, so the manager
// starts with its lists complete and has started when the helper returns. Anything it reads from
// GameStore at its start must be set before the helper is called.
class CarAndSkinsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        LoadNow("GameScene");
        Frames(2);
    }
    // A car manager with five parts of `pieces` each, started.
    CarManager* Car(int pieces = 3, int minWave = 2, int maxWave = 4) {
        GameObject* o = GameObject::Create("CarManager");
        o->SetActive(false);
        auto* car = o->AddComponent<CarManager>();
        for (int i = 0; i < 5; ++i) {
            CarManager::CarDetails part;
            part.detailsCount = pieces;
            // These bound the rise of the threshold after a drop: the lower one can be drawn, the
            // upper one cannot, so 2 and 4 give 2 or 3.
            part.minWave = minWave;
            part.maxWave = maxWave;
            part.detailObject = GameObject::Create("Model" + std::to_string(i));
            car->carDetails.push_back(part);
        }
        o->SetActive(true);
        Frames(1);
        return car;
    }
    // Two weapons with two skins each: damage 40, one repainted mesh.
    SkinManager* Skins(int price00 = 5) {
        GameObject* o = GameObject::Create("SkinManager");
        o->SetActive(false);
        auto* skins = o->AddComponent<SkinManager>();
        for (int w = 0; w < 2; ++w) {
            GameObject* weapon = GameObject::Create("Weapon" + std::to_string(w));
            // The weapon stays off, so its arm controller has not run its own start and
            // currentDamage is 0 until a skin is worn. Two checks below depend on this: the
            // untouched second weapon reads 0, and switching a weapon on later shows what its
            // start does to the factor of a worn skin.
            weapon->SetActive(false);
            auto* data = weapon->AddComponent<game::ItemData>();
            // The item ID, not the position in weaponSkins, goes into the store keys: weapon 0 has
            // ID 2, so its skin 0 is saved under WeaponSkinsIsUsed-2-0.
            data->itemID = w == 0 ? 2 : 4;
            data->imageSprite = data->defaultSprite = "plain" + std::to_string(w);
            auto* arm = weapon->AddComponent<game::ArmControllerScript>();
            arm->damage = 40;
            auto* mesh = GameObject::Create("Mesh", weapon->transform())->AddComponent<MeshRenderer>();
            mesh->material.color = Color{0.1f, 0.2f, 0.3f, 1};
            arm->currentMeshes = {mesh};
            SkinManager::WeaponSkins entry;
            entry.weapon = arm;
            entry.weaponData = data;
            for (int s = 0; s < 2; ++s) {
                SkinManager::Skin skin;
                // With damage 40 the factors give whole numbers that tell the skins apart: 40 ×
                // 1.25 = 50 and 40 × 1.5 = 60.
                skin.damageMultiplicator = s == 0 ? 1.25f : 1.5f;
                skin.material.color = Color{1, 0.8f, 0, 1};
                skin.imageShortcut = "skin" + std::to_string(w) + std::to_string(s);
                skin.name = s == 0 ? "SKIN_GOLD" : "plain name";
                skin.priceCollect = w == 0 && s == 0 ? price00 : 3;
                entry.skins.push_back(skin);
            }
            skins->weaponSkins.push_back(entry);
        }
        o->SetActive(true);
        Frames(1);
        return skins;
    }
};

}  // namespace

TEST_F(CarAndSkinsTest, AFreshStoreWaitsOneWaveOnLevelOneAndZeroOrOneElsewhere) {
    std::set<int> seen;
    // Sixteen seeds with two free entries each give 32 draws, enough for both 0 and 1 to turn up
    // in the set, and fixed seeds make the outcome repeatable.
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        // The previous round saved its NextLootWave; left in the store, it would hide the
        // first-run values this test is about.
        FreshStore();
        Random::Seed(seed);
        CarManager* car = Car();
        ASSERT_EQ(car->nextLootWave.size(), 3u);
        EXPECT_EQ(car->nextLootWave[1], 1);
        for (int t : {car->nextLootWave[0], car->nextLootWave[2]}) {
            EXPECT_TRUE(t == 0 || t == 1) << t;
            seen.insert(t);
        }
        const auto saved = GameStore::GetIntArray("NextLootWave");
        EXPECT_EQ(std::vector<int>(saved.begin(), saved.end()), car->nextLootWave);
        Destroy(car->gameObject());
        Frames(1);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(CarAndSkinsTest, APieceDropsOnTheKillThatReachesTheDrawOnceTheWavesReachTheThreshold) {
    CarManager* car = Car();
    game::GameplayManager* gm = Gm();
    // The level picks the entries of nextLootWave and wavesOnLevels, its serial number picks the
    // part. Here both are 1, and a fresh threshold for level 1 is 1, so one completed wave is
    // enough and none is not.
    gm->currentLevel = 1;
    struct Case {
        int waves, killed, drawn;
        bool complete;
        int serial;
        bool drops;
    };
    const Case cases[] = {
        {0, 5, 3, false, 1, false},                              // no wave of the level completed yet
        {1, 3, 3, false, 1, true},  {1, 2, 3, false, 1, false},  // the drawn kill has not come
        {1, 3, 3, true, 1, false},                               // the part is complete
        {4, 9, 3, false, 5, false},                              // serial numbers above 4 have no part
    };
    for (const Case& c : cases) {
        gm->wavesOnLevels[1] = c.waves;
        gm->currentWaveKilledZombie = c.killed;
        gm->randomZombie = c.drawn;
        gm->levels[1].serialNumber = c.serial;
        car->carDetails[1].isCollected = c.complete;
        EXPECT_EQ(car->CheckSpawnLoot(), c.drops) << c.waves << " waves, " << c.killed << " kills, serial " << c.serial;
    }
    // After a drop the threshold rises by minWave … maxWave − 1.
    gm->levels[1].serialNumber = 1;
    std::set<int> steps;
    // Forty rises collected in a set show both possible steps and no third one. From 1 the first
    // call leads to 3 or 4; the threshold keeps growing, so each value is compared with the one
    // before it.
    for (int i = 0; i < 40; ++i) {
        const int before = car->nextLootWave[1];
        car->InitNextWaveForCurrentLevel();
        steps.insert(car->nextLootWave[1] - before);
    }
    EXPECT_EQ(steps, (std::set<int>{2, 3}));
    EXPECT_EQ(GameStore::GetIntArray("NextLootWave")[1], car->nextLootWave[1]);
}

TEST_F(CarAndSkinsTest, APartsRowCountsUpToCompleteAndStaysThere) {
    CarManager* car = Car(3);
    Gm()->currentLevel = 2;  // serial number 2
    GameObject* row = GameObject::Create("Row");
    row->SetActive(false);
    auto* collector = row->AddComponent<game::GUIDetailItemCollector>();
    collector->countText = GameObject::Create("Count", row->transform())->AddComponent<Text>();
    collector->background = row->AddComponent<Image>();
    collector->doneImage = GameObject::Create("Done", row->transform())->AddComponent<Image>();
    collector->normalBackground = "row_normal";
    collector->doneBackground = "row_done";
    // The row's index has to match the part that AddDetail counts for. Level 2 has serial number
    // 2, so both work on part 2.
    collector->detailIndex = 2;
    row->SetActive(true);
    const struct {
        const char* count;
        const char* background;
        bool done;
    } steps[] = {{"0/3", "row_normal", false},
                 {"1/3", "row_normal", false},
                 {"2/3", "row_normal", false},
                 {"3/3", "row_done", true},
                 {"3/3", "row_done", true}};
    // The row is checked before a piece is added, so round n shows n − 1 pieces. The fifth round
    // has 4 pieces counted and still shows 3/3, and its own AddDetail brings the saved count to 5.
    for (const auto& s : steps) {
        collector->Refresh();
        EXPECT_EQ(collector->countText->text, s.count);
        EXPECT_EQ(collector->background->sprite, s.background);
        EXPECT_EQ(collector->doneImage->IsEnabled(), s.done);
        car->AddDetail();
    }
    EXPECT_EQ(GameStore::GetInt("CarDetailsCollected2"), 5) << "pieces after completion still count";
    EXPECT_TRUE(GameStore::GetBool("CarDetailsIsCollected2"));
    // Installing puts every complete part on the car at once.
    car->carDetails[4].isCollected = true;
    car->ShowCarPart();
    EXPECT_TRUE(car->carDetails[2].detailObject->activeSelf());
    EXPECT_TRUE(car->carDetails[4].detailObject->activeSelf());
    EXPECT_FALSE(car->carDetails[3].detailObject->activeSelf());
    EXPECT_TRUE(GameStore::GetBool("CarDetailsIsShown2"));
    EXPECT_TRUE(GameStore::GetBool("CarDetailsIsShown4"));
}

TEST_F(CarAndSkinsTest, WithoutTheMainTutorialItsPartIsAlreadyOnTheCar) {
    // The flag has to be set before Car(), because the manager puts part 0 on the car as it
    // starts, with no pieces and no call of ShowCarPart.
    GameStore::SetBool("NeedTutorial", false);
    CarManager* car = Car();
    EXPECT_TRUE(car->carDetails[0].isShown);
    EXPECT_TRUE(car->carDetails[0].detailObject->activeSelf());
    EXPECT_FALSE(car->carDetails[1].detailObject->activeSelf());
}

TEST_F(CarAndSkinsTest, WearingASecondSkinTakesTheFirstOffAndTakingItOffRestoresTheWeapon) {
    SkinManager* skins = Skins();
    auto* arm = skins->weaponSkins[0].weapon.Get();
    auto* data = skins->weaponSkins[0].weaponData.Get();
    auto* mesh = arm->currentMeshes[0].Get();
    const Color plain = mesh->material.color;
    skins->UseSkin(0, 0);
    EXPECT_EQ(arm->currentDamage, 50);
    EXPECT_EQ(data->imageSprite, "skin00");
    EXPECT_TRUE(GameStore::GetBool("WeaponSkinsIsUsed-2-0"));
    // UseSkin takes the worn skin off itself, with no StopUseSkin in between. If the factors piled
    // up, the damage would be 40 × 1.25 × 1.5 = 75, not 60.
    skins->UseSkin(0, 1);
    EXPECT_FALSE(GameStore::GetBool("WeaponSkinsIsUsed-2-0"));
    EXPECT_FALSE(skins->weaponSkins[0].skins[0].isUsed);
    EXPECT_TRUE(GameStore::GetBool("WeaponSkinsIsUsed-2-1"));
    EXPECT_EQ(arm->currentDamage, 60) << "only the last factor counts";
    EXPECT_EQ(mesh->material.color, (Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(skins->weaponSkins[1].weapon->currentDamage, 0) << "the other weapon is untouched";
    skins->StopUseSkin(0, 1);
    EXPECT_EQ(arm->currentDamage, 40);
    EXPECT_EQ(data->imageSprite, "plain0");
    EXPECT_EQ(mesh->material.color, plain) << "the mesh's own look comes back";

    // The worn skin is put on again at the next start; the weapon's own start keeps the factor.
    skins->UseSkin(0, 0);
    // The store is kept, so the second manager finds skin 0 marked as worn and gives its new
    // weapon 50 while that is still off. Switching the weapon on must neither drop the damage to
    // 40 nor apply the factor twice.
    Destroy(skins->gameObject());
    Frames(1);
    SkinManager* again = Skins();
    auto* arm2 = again->weaponSkins[0].weapon.Get();
    EXPECT_EQ(arm2->currentDamage, 50);
    arm2->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(arm2->currentDamage, 50);
}

TEST_F(CarAndSkinsTest, AFivePartSkinCompletesOnTheFifthPart) {
    SkinManager* skins = Skins(5);
    // The sixth part goes past the price of 5: the skin stays complete, and the saved count still
    // rises to 6.
    for (int part = 1; part <= 6; ++part) {
        skins->AddCollectDetail(0, 0, 1);
        EXPECT_EQ(skins->CheckSkinCollected(0, 0), part >= 5) << part;
        EXPECT_EQ(GameStore::GetInt("WeaponSkinsCollectedDetails-2-0"), part);
    }
    EXPECT_TRUE(GameStore::GetBool("WeaponSkinsIsCollect-2-0"));
}

TEST_F(CarAndSkinsTest, TheDamageTextIsTheWholePercentAddedInEveryLanguage) {
    // A fraction of a percent rounds up, so 1.251 gives 26. The float 1.2f lies slightly above 1.2
    // and 1.15f slightly below 1.15; plain rounding up could turn the first into 21 and plain
    // cutting off the second into 14, so the noise must go before the rounding.
    const struct {
        float factor;
        const char* number;
    } cases[] = {{1.25f, "+25% "}, {1.0f, "+0% "},  {1.2f, "+20% "},
                 {1.15f, "+15% "}, {1.5f, "+50% "}, {1.251f, "+26% "}};
    for (int language = 0; language < 8; ++language) {
        MultiLanguages::SetLanguage(language);
        for (const auto& c : cases)
            EXPECT_EQ(SkinManager::DamageText(c.factor), c.number + MultiLanguages::SKIN_DAMAGE()) << language;
    }
    // The loop takes the suffix from the same table as the code under test, so one literal text
    // checks the table too. The language is static state and is put back to 0, or later tests
    // would read their texts in language 7.
    MultiLanguages::SetLanguage(7);
    EXPECT_EQ(SkinManager::DamageText(1.25f), "+25% 伤害");
    MultiLanguages::SetLanguage(0);
}

TEST_F(CarAndSkinsTest, SkinPartsGoToTheFirstSkinFirstAndPayMoneyOnceEverySkinIsComplete) {
    SkinManager* skins = Skins(10);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    GameObject* f = GameObject::Create("LootFeed", canvas->transform());
    f->AddComponent<RectTransform>();
    auto* feed = f->AddComponent<game::LootMessages>();
    GameObject* line = GameObject::Create("LootLine");
    line->SetActive(false);
    line->AddComponent<RectTransform>();
    line->AddComponent<WidgetGroup>();
    line->AddComponent<game::GUILootMessageCollector>();
    feed->lootMessageTemplate = line;
    auto* playerBody = GameObject::Find("Player")->AddComponent<BoxCollider>();
    // Places a new part, gives it a frame to start and hands it the player's collider directly,
    // without a physics step. The newest line is the feed's last child, and that is what it
    // returns.
    auto pick = [&] {
        GameObject* root = GameObject::Create("PartRoot");
        auto* loot = GameObject::Create("Part", root->transform())->AddComponent<game::WeaponLoot>();
        loot->icon = "icon_skinpart";
        loot->moneyIcon = "icon_money";
        Frames(1);
        loot->OnTriggerEnter(*playerBody);
        loot->OnTriggerEnter(*playerBody);  // once only
        return feed->transform()->children().back()->gameObject()->GetComponent<game::GUILootMessageCollector>();
    };
    // A price of 10 keeps the first skin incomplete through these six parts, so they must pile up
    // on it and not spread over the four skins.
    for (int i = 1; i <= 6; ++i) {
        const auto* message = pick();
        EXPECT_EQ(skins->weaponSkins[0].skins[0].collectDetails, i);
        EXPECT_EQ(message->lootCount, "+1 Gold");
        EXPECT_EQ(message->lootImage, "icon_skinpart");
    }
    EXPECT_EQ(GameStore::GetInt("SkinsCountCollected"), 6);
    // From the seventh on, the parts go to skins still incomplete: never to a complete one.
    for (auto& entry : skins->weaponSkins)
        for (auto& s : entry.skins) s.isCollected = true;
    // One gap is left, in the very last skin, so the part has to pass three complete skins to
    // reach it. This is the seventh part counted in SkinsCountCollected; the paid one after it
    // adds nothing there.
    skins->weaponSkins[1].skins[1].isCollected = false;
    pick();
    EXPECT_EQ(skins->weaponSkins[1].skins[1].collectDetails, 1);
    // Every skin complete: the part pays like money and says so.
    skins->weaponSkins[1].skins[1].isCollected = true;
    const int before = Gm()->playerMoney;
    const auto* paid = pick();
    const int amount = Gm()->playerMoney - before;
    // The pay is 350 to 549, both included, plus 100 for each step of the serial number: serial
    // number 2 gives 550 to 749.
    EXPECT_GE(amount, 350 + 100 * Gm()->GetSerialNumberOfCurrentLevel());
    EXPECT_LE(amount, 549 + 100 * Gm()->GetSerialNumberOfCurrentLevel());
    EXPECT_EQ(paid->lootCount, "+$" + std::to_string(amount));
    EXPECT_EQ(paid->lootImage, "icon_money");
    EXPECT_EQ(GameStore::GetInt("SkinsCountCollected"), 7) << "a part paid as money is not a skin part";
}
