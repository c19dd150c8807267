// Planks on a small scene built in code: their health from the packaged
// tables, breaking and the freed slot, the flight to the first free slot and
// the plank kinds' names, prices and ownership.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "barricades/PlankDamage.h"
#include "barricades/PlankManager.h"
#include "barricades/PlankPlace.h"
#include "core/BalanceSettings.h"
#include "core/GameStore.h"
#include "localization/MultiLanguages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/net/NetworkReachability.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetGroup.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"

using namespace platform;
using game::PlankDamage;
using game::PlankManager;
using game::PlankPlace;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class PlankTest : public EngineFixture {
protected:
    std::unique_ptr<MemoryStore> memory;
    std::vector<std::string> warnings;

    void SetUp() override {
        EngineFixture::SetUp();
        memory = std::make_unique<MemoryStore>();
        game::BalanceSettings::ResetForTests();
        NetworkReachability::Override(Reachability::None);
        ASSERT_TRUE(game::BalanceSettings::GetSettings());  // the packaged tables: kinds 0 … 4
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        EngineFixture::TearDown();
        NetworkReachability::Override(std::nullopt);
        game::BalanceSettings::ResetForTests();
        game::MultiLanguages::Language = "en";
        memory.reset();
    }

    // A template of kind `kind`, switched off as scene templates are.
    static GameObject* Template(int kind) {
        GameObject* t = GameObject::Create("Plank_" + std::to_string(kind));
        t->SetActive(false);
        t->tag = "Plank";
        t->AddComponent<PlankDamage>()->plankID = kind;
        t->AddComponent<MeshCollider>()->mesh = "box";
        return t;
    }

    // A plank already locked into slot `slot` of place `place`.
    static PlankDamage* Nailed(int kind, int place, int slot) {
        auto* p = GameObject::Create("Plank")->AddComponent<PlankDamage>();
        p->plankID = kind;
        p->indexPlace = place;
        p->indexPlank = slot;
        p->onPlace = true;
        return p;
    }

    static PlankPlace* Place(int index, int slots, Vec3 at = {0, 1, 5}) {
        GameObject* o = GameObject::Create("Place_" + std::to_string(index));
        o->transform()->SetPosition(at);
        auto* place = o->AddComponent<PlankPlace>();
        place->placeIndex = index;
        for (int i = 0; i < slots; ++i) {
            GameObject* s = GameObject::Create("Slot_" + std::to_string(i + 1), o->transform());
            s->transform()->SetLocalPosition({0, 0.6f * static_cast<float>(1 - i), 0});
            place->plankPlaces.push_back({s, false});
        }
        return place;
    }

    static PlankManager* Manager(int kinds) {
        GameObject* o = GameObject::Create("PlankManager");
        o->SetActive(false);
        auto* m = o->AddComponent<PlankManager>();
        for (int i = 0; i < kinds; ++i) m->planks.push_back({Template(i < 5 ? i : 0), "icon", "", 0, false});
        o->SetActive(true);  // wakes with its kinds in place
        return m;
    }
};

// Health is fixed when a plank is made: the kind's row of the tables, 1 while
// the tutorial runs, 0 for a kind the tables lack (gone on its first frame).
TEST_F(PlankTest, APlankGetsItsKindsHealthAndAnUnknownKindBreaksAtOnce) {
    struct Case {
        int kind;
        bool tutorial;
        float hp;
    };
    const Case cases[] = {{0, false, 100}, {2, false, 350}, {4, false, 800}, {4, true, 1}, {9, false, 0}};
    std::vector<Ref<PlankDamage>> planks;
    for (const Case& c : cases) {
        auto* p = GameObject::Create("Plank")->AddComponent<PlankDamage>();
        p->plankID = c.kind;
        p->isTutorial = c.tutorial;
        planks.push_back(p);
    }
    auto* second = GameObject::Create("Plank")->AddComponent<PlankDamage>();
    second->plankID = 9;
    Frames(2, kDt);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (c.hp <= 0) {
            EXPECT_FALSE(planks[i]) << "kind " << c.kind << " breaks on its first frame";
            continue;
        }
        ASSERT_TRUE(planks[i]) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(planks[i]->HP, c.hp) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(planks[i]->currentHP, c.hp) << "kind " << c.kind;
    }
    int told = 0;
    for (const std::string& w : warnings) told += w.find("plank kind 9") != std::string::npos;
    EXPECT_EQ(told, 1) << "the missing kind is reported once";

    // The tutorial plank gives way to the first blow.
    planks[3]->ApplyDamage(1);  // the weakest blow a zombie deals
    Frames(1, kDt);
    EXPECT_FALSE(planks[3]);
}

// A broken plank frees its slot on every place of its index and leaves its
// debris; blows on a plank at zero change nothing.
TEST_F(PlankTest, BreakingFreesTheSlotAndLeavesDebris) {
    PlankPlace* place = Place(4, 3);
    PlankPlace* other = Place(5, 3);
    for (auto* p : {place, other})
        for (auto& s : p->plankPlaces) s.onPlace = true;
    GameObject* debris = GameObject::Create("Debris");
    debris->SetActive(false);
    PlankDamage* middle = Nailed(0, 4, 1);
    middle->destroyEffect = debris;
    Frames(1, kDt);
    middle->ApplyDamage(60);
    middle->ApplyDamage(60);
    EXPECT_FLOAT_EQ(middle->currentHP, -20);
    middle->ApplyDamage(60);
    EXPECT_FLOAT_EQ(middle->currentHP, -20) << "no blow lands on a broken plank";
    Frames(1, kDt);
    EXPECT_FALSE(place->plankPlaces[1].onPlace);
    EXPECT_TRUE(place->plankPlaces[0].onPlace);
    EXPECT_TRUE(place->plankPlaces[2].onPlace);
    EXPECT_TRUE(other->plankPlaces[1].onPlace) << "another place keeps its planks";
    EXPECT_EQ(place->CheckNeedPlank(), 1);
    int copies = 0;
    for (GameObject* o : ActiveScene().Objects()) copies += o->name == "Debris" && o->activeSelf();
    EXPECT_EQ(copies, 1);
}

// The zombies strike the first locked plank of their place: not a plank in
// flight, not one of another place; nothing once every plank is gone.
TEST_F(PlankTest, ZombiesStrikeTheFirstLockedPlankOfTheirPlace) {
    PlankPlace* place = Place(7, 3);
    PlankDamage* elsewhere = Nailed(0, 8, 0);
    PlankDamage* flying = Nailed(0, 7, 0);
    flying->onPlace = false;
    PlankDamage* first = Nailed(0, 7, 1);
    PlankDamage* second = Nailed(0, 7, 2);
    (void)elsewhere;
    Frames(1, kDt);
    EXPECT_EQ(place->CheckPlankForDamage().Get(), first);
    first->ApplyDamage(1000);
    Frames(1, kDt);
    EXPECT_EQ(place->CheckPlankForDamage().Get(), second);
    second->ApplyDamage(1000);
    Frames(1, kDt);
    EXPECT_EQ(place->CheckPlankForDamage().Get(), nullptr);
    place->placeIndex = -1;
    Nailed(0, -1, 0);
    Frames(1, kDt);
    EXPECT_EQ(place->CheckPlankForDamage().Get(), nullptr) << "a place without an index has no planks";
}

// Nailing: the first free slot, one plank in flight at a time, locked in
// with its collider on; walking away loses the plank in flight.
TEST_F(PlankTest, PlanksFlyToTheFirstFreeSlotOneAtATime) {
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetPosition({1, 0, 2});
    PlankManager* manager = Manager(5);
    manager->SetCurrentPlank(1);
    PlankPlace* place = Place(3, 3);
    GameObject* button = GameObject::Create("NailButton");
    button->AddComponent<Button>();
    auto* group = button->AddComponent<WidgetGroup>();
    Frames(1, kDt);
    ASSERT_EQ(place->plankManager.Get(), manager);

    place->ButtonVisible(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    ASSERT_TRUE(button->GetComponent<Button>()->Click());
    ASSERT_TRUE(place->placing);
    GameObject* first = place->plank.Get();
    ASSERT_TRUE(first);
    EXPECT_EQ(place->plankIndex, 0);
    EXPECT_LT(Distance(first->transform()->position(), player->transform()->position()), 1e-4f)
        << "it leaves the player";
    EXPECT_EQ(first->GetComponent<PlankDamage>()->plankID, 1) << "the current kind is nailed";
    EXPECT_FALSE(first->GetComponent<MeshCollider>()->IsEnabled()) << "a flying plank hits nothing";
    place->AddPlank();  // a tap during the flight
    EXPECT_EQ(place->plank.Get(), first);
    for (int i = 0; i < 240 && place->placing; ++i) Frames(1, kDt);
    ASSERT_FALSE(place->placing);
    EXPECT_TRUE(place->plankPlaces[0].onPlace);
    EXPECT_TRUE(first->GetComponent<PlankDamage>()->onPlace);
    EXPECT_TRUE(first->GetComponent<MeshCollider>()->IsEnabled());
    EXPECT_EQ(first->transform()->parent(), place->plankPlaces[0].plankPlace->transform());
    EXPECT_LT(Distance(first->transform()->position(), place->plankPlaces[0].plankPlace->transform()->position()),
              1e-4f);
    EXPECT_FLOAT_EQ(first->GetComponent<PlankDamage>()->currentHP, 200);

    // The player walks off while the second one flies: it is lost, its slot stays free.
    place->AddPlank();
    Ref<GameObject> lost = place->plank;
    ASSERT_TRUE(lost);
    place->ButtonVisible(false);
    Frames(2, kDt);
    EXPECT_FALSE(lost);
    EXPECT_FALSE(place->placing);
    EXPECT_EQ(place->plankIndex, -1);
    EXPECT_EQ(place->CheckNeedPlank(), 1);
    EXPECT_FALSE(button->GetComponent<Button>()->Click() && place->placing) << "the hidden button nails nothing";
}

// Kinds: kind 0 owned and used on a fresh game, names by kind (a sixth kind
// borrows kind 0's), prices from the tables, a stored choice outside the
// list nails kind 0.
TEST_F(PlankTest, KindsAreNamedPricedAndOwnedFromTheStore) {
    game::GameStore::SetBool("plankIsBuying_3", true);
    PlankManager* manager = Manager(6);
    EXPECT_EQ(manager->currentPlankID, 0);
    EXPECT_TRUE(game::GameStore::PlainBool("plankIsBuying_0"));
    const int prices[] = {0, 500, 1500, 3500, 7000, 0};
    for (int i = 0; i < 6; ++i) {
        const auto& kind = manager->planks[static_cast<size_t>(i)];
        EXPECT_EQ(kind.name, *game::MultiLanguages::Text(i < 5 ? "PLANK_" + std::to_string(i) : "PLANK_0")) << i;
        EXPECT_EQ(kind.price, prices[i]) << i;
        EXPECT_EQ(kind.isBuying, i == 0 || i == 3) << i;
    }
    EXPECT_EQ(manager->planks[5].name, "Wooden rotten");

    game::MultiLanguages::Language = "ru";
    manager->PlankInventoryUpdate();
    EXPECT_EQ(manager->planks[4].name, "Металлическая бронированная");

    manager->SetCurrentPlank(3);
    EXPECT_EQ(game::GameStore::PlainInt("currentPlankID"), 3);
    EXPECT_EQ(manager->GetCurrentPlank().Get(), manager->planks[3].plankTemplate.Get());
    game::GameStore::SetInt("currentPlankID", 9);
    EXPECT_EQ(manager->GetCurrentPlank().Get(), manager->planks[0].plankTemplate.Get());
    EXPECT_EQ(manager->currentPlankID, 9) << "the stored choice is read afresh";

    manager->BuyPlank(4);  // no money holder in this scene: nothing is bought
    EXPECT_FALSE(manager->planks[4].isBuying);
    EXPECT_FALSE(game::GameStore::PlainBool("plankIsBuying_4"));
}

}  // namespace
