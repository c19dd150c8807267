// A loot zone and its door built in code: the filling's templates and
// timing, the countdown after a pickup, the reminder's moment, and the
// secret button by the lever.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "loot/LootLastTime.h"
#include "loot/LootZone.h"
#include "loot/SecretsOpen.h"
#include "loot/SecretsTrigger.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "platform/store/DateForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetGroup.h"
#include "support/EngineFixture.h"
#include "support/MemoryStore.h"

using namespace platform;
using game::GameStore;

namespace {

// Each test calls Build() for a room and then steps frames at 60 a second. The door, zone and
// template pointers belong to the active scene, so a test that replaces the scene must clear
// `templates` and call Build() again before it uses them. The MemoryStore lives outside the scene
// and carries saved moments from one visit to the next.
class LootZoneTest : public EngineFixture {
protected:
    std::unique_ptr<MemoryStore> memory;
    game::SecretsOpen* door = nullptr;
    game::LootZone* zone = nullptr;
    std::vector<GameObject*> templates;

    void SetUp() override {
        EngineFixture::SetUp();
        memory = std::make_unique<MemoryStore>();
        InstallPhysics();
        InstallAudio(false);
        InstallAnimation();
        SceneManager::Instance().ReplaceWithEmpty("LootZoneTest");
        // A fixed local time makes the countdown and the reminder predictable: six hours after
        // 17:30 is 23:30.
        Clock::SetLocal(DateTime::FromCivil(2026, 6, 1, 17, 30, 0, DateKind::Local));
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 high and centred at −0.5, which puts its upper face at y = 0, the height
        // where the loot is expected to lie.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    }
    void TearDown() override {
        // The engine goes down first, so the store is still there if an object saves something on
        // its way out.
        EngineFixture::TearDown();
        memory.reset();
    }

    // `count` loot templates (each a root with a LootLastTime child) and a zone
    // making `countLoot` objects per filling behind a door.
    void Build(int count, int countLoot, int roomId = 3) {
        for (int i = 0; i < count; ++i) {
            GameObject* t = GameObject::Create("Loot" + std::to_string(i));
            t->SetActive(false);
            GameObject::Create("Pickup", t->transform())->AddComponent<game::LootLastTime>();
            templates.push_back(t);
        }
        GameObject* d = GameObject::Create("Door");
        d->AddComponent<AudioSource>();
        door = d->AddComponent<game::SecretsOpen>();
        // The room number ends up in the store keys: room 3 keeps its last pickup under
        // TimeLastLoot3.
        door->secretID = roomId;
        GameObject* z = GameObject::Create("Zone");
        z->SetActive(false);  // enabled once its fields are set, as a scene would
        z->transform()->SetPosition({0, 1, 0});
        // A scale of 2 by 2 around the origin means loot must land within 1 of it in x and z,
        // which the first test checks.
        z->transform()->SetLocalScale({2, 1, 2});
        GameObject* text = GameObject::Create("Timer");
        zone = z->AddComponent<game::LootZone>();
        zone->countLoot = countLoot;
        zone->secret = door;
        zone->timerText = text->AddComponent<TextMesh>();
        for (GameObject* t : templates) zone->lootTemplates.push_back(t);
        z->SetActive(true);
        Frames(2);
    }
    // Loot copies in play, by the template they came from.
    std::vector<int> Made() const {
        std::vector<int> out;
        for (GameObject* o : SceneManager::Instance().activeScene()->Objects()) {
            if (!o->activeInHierarchy() || o->IsPendingDestroy() || o->transform()->parent()) continue;
            for (size_t i = 0; i < templates.size(); ++i)
                if (o != templates[i] && o->name == templates[i]->name) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    std::string Text() const { return zone->timerText->text; }
};

}  // namespace

TEST_F(LootZoneTest, AFirstVisitFillsTwoSecondsAfterTheDoorOpensOneObjectEveryHalfSecondOnTheFloor) {
    Build(3, 3);
    EXPECT_EQ(GameStore::GetDate("TimeLastLoot3"), DateForm::DefaultDate()) << "an absent moment is stored as 1970";
    Frames(300);
    EXPECT_TRUE(Made().empty()) << "nothing before the door opens";
    door->isOpened = true;
    // The frames add up: nothing at 140, one object at 152, two at 182, three at 212. That fits
    // two seconds of waiting plus half a second before each object, so the first is due near frame
    // 150. The last 120 frames show that the filling stops at countLoot.
    const std::pair<int, size_t> timeline[] = {{140, 0}, {12, 1}, {30, 2}, {30, 3}, {120, 3}};
    for (const auto& [frames, expected] : timeline) {
        Frames(frames);
        EXPECT_EQ(Made().size(), expected);
    }
    EXPECT_TRUE(zone->isLootActive);
    for (GameObject* o : SceneManager::Instance().activeScene()->Objects()) {
        auto* last = o->GetComponentInChildren<game::LootLastTime>();
        if (!last || !o->activeInHierarchy() || o->transform()->parent()) continue;
        EXPECT_EQ(last->secretID, 3);
        EXPECT_EQ(last->lootZone.Get(), zone);
        const Vec3 p = o->transform()->position();
        EXPECT_NEAR(p.y, 0, 1e-3) << "dropped to the floor";
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.z), 1.0f);
    }
}

// No template repeats in a filling while there are enough of them; with more
// objects than templates every template comes once, then the draw is free
// (it used to look for an unused template for ever).
TEST_F(LootZoneTest, AFillingRepeatsNoTemplateUntilEveryOneWasUsed) {
    struct Case {
        int templates, countLoot;
    };
    for (const Case c : {Case{3, 3}, Case{4, 2}, Case{2, 5}, Case{1, 3}}) {
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            // Every round is a new room: the loop is reset and the scene replaced, and the old
            // template pointers must go before Build() appends new ones, or Made() would compare
            // against objects of the old scene.
            FrameLoop::Instance().Reset();
            SceneManager::Instance().ReplaceWithEmpty("LootZoneTest");
            templates.clear();
            Random::Seed(seed);
            Build(c.templates, c.countLoot, 1);
            // A pending secret tutorial would force template 0 to the front, and the draw would no
            // longer be free.
            GameStore::SetBool("NeedSecretTutorial", false);
            door->isOpened = true;
            // Eight seconds cover the longest case: 2 s of waiting and five objects at half a
            // second each make 4.5 s.
            Frames(60 * 8);
            const std::vector<int> made = Made();
            ASSERT_EQ(made.size(), static_cast<size_t>(c.countLoot)) << c.templates << " templates";
            // With 2 templates and 5 objects the first two must differ and the other three may
            // repeat; with 4 templates and 2 objects both must differ.
            const size_t unique = std::min(c.templates, c.countLoot);
            const std::set<int> first(made.begin(), made.begin() + static_cast<long>(unique));
            EXPECT_EQ(first.size(), unique)
                << c.templates << " templates, " << c.countLoot << " objects, seed " << seed;
        }
    }
}

TEST_F(LootZoneTest, ThePendingSecretTutorialHandsOutTemplateZeroFirstOnlyOnce) {
    Build(3, 3);
    // The flag is set after Build() and still counts, since the filling waits for the door. At
    // frame 160 just the first object is out, as the second is due near frame 180.
    GameStore::SetBool("NeedSecretTutorial", true);
    Random::Seed(99);
    door->isOpened = true;
    Frames(160);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0], 0);
    EXPECT_TRUE(GameStore::Has("WeaponFirstLoot"));
    Frames(120);
    EXPECT_EQ(Made().size(), 3u);
    EXPECT_EQ(std::set<int>(zone->usedIndexSpawn.begin(), zone->usedIndexSpawn.end()).size(), 3u)
        << "the drawn index stays recorded, so the other two still come";
}

TEST_F(LootZoneTest, APickupStartsASixHourCountdownThatTheWallClockKeepsAcrossVisits) {
    Build(3, 3);
    door->isOpened = true;
    Frames(60 * 4);
    // After four seconds the filling is over, so the newest object in the scene belongs to the
    // last copy made. Any copy would do, as each one knows its zone.
    auto* last = SceneManager::Instance().activeScene()->Objects().back()->GetComponentInChildren<game::LootLastTime>();
    ASSERT_NE(last, nullptr);
    last->OnPlayerLoot();
    // Half a second into the six hours the text already reads 05:59:59, because it shows whole
    // seconds cut off, not rounded.
    Frames(30);
    EXPECT_FALSE(zone->isLootActive);
    EXPECT_EQ(Text(), "05:59:59");
    EXPECT_EQ(Made().size(), 3u) << "the loot still lying there stays";
    // Reminder: 17:30 + 6 h is 23:30, outside the day window: 13:00 of that day.
    EXPECT_EQ(GameStore::GetDate("SecretRoomNotificationLastDate").ToIso(), "2026-06-01T13:00:00");

    // A new visit two hours later (device clock): about four hours are left, and the door is shut.
    const struct {
        // The offsets count from 17:30, not from the visit before. After 2 hours 4 remain, one
        // minute before the end 59 full seconds show, and one second past the end the text is
        // empty.
        double later;
        const char* text;
    } visits[] = {{2 * 3600, "03:59:59"}, {6 * 3600 - 60, "00:00:59"}, {6 * 3600 + 1, ""}};
    for (const auto& v : visits) {
        FrameLoop::Instance().Reset();
        SceneManager::Instance().ReplaceWithEmpty("LootZoneTest");
        // The store is kept on purpose: with the scene gone, the saved moment is the one thing
        // that tells the new zone how much time is left. Build() must use the same room number to
        // find it.
        templates.clear();
        Clock::SetLocal(DateTime::FromCivil(2026, 6, 1, 17, 30, 0, DateKind::Local).AddSeconds(v.later));
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
        Build(3, 3);
        Frames(30);
        EXPECT_EQ(Text(), v.text) << v.later;
    }
    // Due: the open door fills the room again.
    door->isOpened = true;
    Frames(60 * 4);
    EXPECT_EQ(Made().size(), 3u);
}

TEST_F(LootZoneTest, TheReminderFollowsTheAfternoonWindow) {
    const struct {
        int hour, minute;
        const char* expected;
    } cases[] = {
        {17, 30, "2026-06-01T13:00:00"},  // due 23:30
        {3, 0, "2026-06-01T13:00:00"},    // due 09:00
        {9, 0, "2026-06-01T15:00:00"},    // due 15:00
    };
    for (const auto& c : cases) {
        FrameLoop::Instance().Reset();
        SceneManager::Instance().ReplaceWithEmpty("LootZoneTest");
        templates.clear();
        // The old store is destroyed before the next one is built; a plain assignment would build
        // the new one while the old still lives.
        memory.reset();
        memory = std::make_unique<MemoryStore>();
        Clock::SetLocal(DateTime::FromCivil(2026, 6, 1, c.hour, c.minute, 0, DateKind::Local));
        Build(1, 1);
        door->isOpened = true;
        // The saved moment stands in for a pickup, as ActivateTimer works from it. A due time of
        // 15:00 is kept as the reminder, while 09:00 and 23:30 lie outside the window and become
        // 13:00.
        GameStore::SetNow("TimeLastLoot3");
        zone->ActivateTimer();
        EXPECT_EQ(GameStore::GetDate("SecretRoomNotificationLastDate").ToIso(), c.expected) << c.hour;
    }
}

// The lever's button: offered while the player stands by it (not during the
// main tutorial), withdrawn at the next step after the press; the wings move
// only once the lever's sound has run out.
TEST_F(LootZoneTest, TheSecretButtonIsOfferedByTheLeverAndOpensTheDoorOnce) {
    Build(1, 1);
    GameObject* buttonObject = GameObject::Create("SecretButton");
    auto* button = buttonObject->AddComponent<Button>();
    auto* group = buttonObject->AddComponent<WidgetGroup>();
    group->SetAlpha(0);
    GameObject* lever = GameObject::Create("Lever");
    auto* leverAnim = lever->AddComponent<Animator>();
    GameObject* wing = GameObject::Create("Wing");
    auto* wingAnim = wing->AddComponent<Animator>();
    GameObject* d = door->gameObject();
    // The door is switched off while the lever, wings, sounds and trigger are attached, so the
    // trigger starts with its fields set.
    d->SetActive(false);
    door->leverHandle = leverAnim;
    door->secretDoor = {wingAnim};
    door->leverSounds = {"reload"};
    door->doorSounds = {"door_open"};
    auto* trigger = d->AddComponent<game::SecretsTrigger>();
    trigger->secretOpen = door;
    auto* volume = d->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {3, 3, 3};
    d->transform()->SetPosition({10, 1, 0});
    d->SetActive(true);
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetPosition({30, 1, 0});
    player->AddComponent<BoxCollider>()->size = {0.8f, 1.8f, 0.8f};
    // A kinematic body does not fall, so the player stays where the test puts it: at x = 30
    // outside the 3-wide volume around x = 10, or at its centre.
    player->AddComponent<Rigidbody>()->SetKinematic(true);
    Frames(3);
    EXPECT_FALSE(leverAnim->IsEnabled());
    EXPECT_FALSE(wingAnim->IsEnabled());
    EXPECT_EQ(group->alpha(), 0);

    player->transform()->SetPosition({10, 1, 0});
    Frames(3);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable);
    player->transform()->SetPosition({30, 1, 0});
    Frames(3);
    EXPECT_EQ(group->alpha(), 0) << "leaving hides it";
    player->transform()->SetPosition({10, 1, 0});
    Frames(3);
    ASSERT_TRUE(button->Click());
    EXPECT_TRUE(door->isOpened);
    EXPECT_TRUE(leverAnim->IsEnabled());
    EXPECT_FALSE(wingAnim->IsEnabled());
    // The player is still inside the volume here, so the button is hidden by the press and not by
    // leaving.
    Frames(2);
    EXPECT_EQ(group->alpha(), 0) << "one pull a visit";
    EXPECT_FALSE(trigger->needShow);
    // The wait is the length of the lever's clip in frames, plus three to spare, so it follows the
    // clip if that is replaced.
    Frames(static_cast<int>(Audio::ClipLength("reload") * 60) + 3);
    EXPECT_TRUE(wingAnim->IsEnabled());
}
