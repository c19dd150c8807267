/*
 * Refills a room by the wall clock. OnEnable and a pickup reported by LootLastTime both lead to
 * ActivateTimer, which works out the time left from the saved pickup moment and starts a countdown
 * if any remains. LateUpdate shows that countdown and, once it has ended and the door is open,
 * calls ActivateLoot, which checks the saved moment again and starts Filling. Filling makes the
 * objects and gives their LootLastTime the room id and this zone, which closes the circle.
 */
#include "loot/LootZone.h"

#include <algorithm>
#include <cstdio>

#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "loot/LootLastTime.h"
#include "loot/SecretsOpen.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/core/Timers.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/render/TextMesh.h"
#include "services/NotificationManager.h"

using namespace platform;

namespace game {

namespace {
// The countdown timer only shows the time; its callback does nothing and
// every decision reads the wall clock again.
constexpr const char* kCountdown = "LootCountdown";
constexpr float kEffectLead = 0.5f;  // the effect shows this long before its loot

void WriteTimer(TextMesh* text, const char* value) {
    if (text && text->text != value) text->text = value;
}
}  // namespace

int LootZone::RoomId() const { return secret ? secret->secretID : 0; }
// A zone without a secret counts as room 0 with a closed door, so LateUpdate does not fill it.
bool LootZone::DoorOpen() const { return secret && secret->isOpened; }
const std::string& LootZone::TimeKey() {
    // The key is built again only when the room id changes or on first use.
    if (timeKeyRoom_ != RoomId() || timeKey_.empty()) {
        timeKeyRoom_ = RoomId();
        timeKey_ = keys::TimeLastLoot + std::to_string(timeKeyRoom_);
    }
    return timeKey_;
}

void LootZone::Start() {
    gameManager = FindObjectOfType<GameplayManager>();
    if (!GameStore::Has(keys::SecretRoomNotificationIsSended))
        GameStore::SetBool(keys::SecretRoomNotificationIsSended, false);
    // The notification scheduled last has gone off: the next countdown may schedule one again.
    if (GameplayManager::GetOffsetTimer(keys::SecretRoomNotificationLastDate) > 0)
        GameStore::SetBool(keys::SecretRoomNotificationIsSended, false);
}

void LootZone::OnEnable() {
    // Clearing the flag makes ActivateTimer start a new countdown from the saved moment instead of
    // relying on an earlier one.
    isTimerStart = false;
    ActivateTimer();
}

void LootZone::ActivateTimer() {
    gameManager = FindObjectOfType<GameplayManager>();
    timerSeconds = GameplayManager::GetOffsetTimer(TimeKey(), static_cast<float>(lootDelaySeconds));
    // Nothing left to wait for: the room is only marked unfilled here, and LateUpdate fills it
    // once the door is open.
    if (timerSeconds <= 0) {
        isLootActive = false;
        WriteTimer(timerText.Get(), "");
        shownSecond_ = -1;
        return;
    }
    // A second pickup from the same filling leaves the running countdown alone, although it has
    // moved the saved moment on. ActivateLoot makes up the difference by reading the clock again.
    if (!isTimerStart) {
        isTimerStart = true;
        isLootActive = false;
        Timers::Instance().Start(this, kCountdown, timerSeconds, [] {});
        if (!GameStore::GetBool(keys::SecretRoomNotificationIsSended) && DoorOpen()) {
            // Counted from the saved pickup and not from now, so enabling the zone halfway through
            // the wait does not add a full delay.
            const DateTime due =
                GameplayManager::GetGoodTime(GameStore::GetDate(TimeKey()).AddSeconds(lootDelaySeconds));
            // The notification service writes the sent flag itself; while a
            // scene has none, nothing is scheduled and the flag stays false.
            if (NotificationManager* notifications = FindObjectOfType<NotificationManager>())
                notifications->SendSecretRoomNotification(due);
            GameStore::SetDate(keys::SecretRoomNotificationLastDate, due);
        }
    }
    if (GameObject* aura = auraLootSpawn.Get()) aura->SetActive(false);
    // The next filling may draw from all templates again.
    usedIndexSpawn.clear();
}

void LootZone::LateUpdate() {
    const float left = Timers::Instance().Remaining(this, kCountdown);
    if (left >= 0) {
        // Fractions are cut off: 21599.7 s left gives 21599 and the text "05:59:59".
        const int total = static_cast<int>(left);
        if (total != shownSecond_) {
            shownSecond_ = total;
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", (total / 3600) % 24, (total / 60) % 60, total % 60);
            WriteTimer(timerText.Get(), buffer);
        }
        return;
    }
    // Reached when no countdown runs. While the door is closed this returns every frame, so an
    // overdue room fills as soon as it opens.
    if (isLootActive || !DoorOpen()) return;
    isTimerStart = false;
    WriteTimer(timerText.Get(), "");
    shownSecond_ = -1;
    ActivateLoot();
}

void LootZone::ActivateLoot() {
    gameManager = FindObjectOfType<GameplayManager>();
    timerSeconds = GameplayManager::GetOffsetTimer(TimeKey(), static_cast<float>(lootDelaySeconds));
    // The saved moment decides, not the countdown. If a later pickup has moved it on, this returns
    // and LateUpdate asks again each frame until the room is due.
    if (isLootActive || timerSeconds > 0) return;
    StartCoroutine(Filling());
    if (GameObject* aura = auraLootSpawn.Get()) aura->SetActive(true);
    // Set at once, though the first object appears seconds later; otherwise the next LateUpdate
    // would start a second filling.
    isLootActive = true;
    WriteTimer(timerText.Get(), "");
}

// Templates are not repeated within a cycle while unused ones are left;
// a zone with more objects than templates draws freely once all were used
// (a unique draw would never find a free one).
int LootZone::ChooseTemplate() {
    const int count = static_cast<int>(lootTemplates.size());
    // With 3 objects and 5 templates the limit is 3 and all three differ; with 3 objects and 2
    // templates it is 2 and the third draw is free.
    const size_t uniqueLimit = static_cast<size_t>(std::min(countLoot, count));
    int index = Random::Range(0, count);
    if (usedIndexSpawn.size() < uniqueLimit) {
        // Draws until an unused index comes up. The limit never exceeds the number of templates,
        // so one is left whenever this loop runs.
        while (std::find(usedIndexSpawn.begin(), usedIndexSpawn.end(), index) != usedIndexSpawn.end())
            index = Random::Range(0, count);
        usedIndexSpawn.push_back(index);
    }
    return index;
}

Routine LootZone::Filling() {
    co_await WaitForSeconds{static_cast<float>(timerSpawn)};
    for (int i = 0; i < countLoot; ++i) {
        // Checked before ChooseTemplate, which needs at least one template to draw from.
        if (lootTemplates.empty()) co_return;
        const Vec3 scale = transform()->localScale();
        // A random point within half the scale either side of the centre: a scale of 4 in x gives
        // offsets up to 2.
        Vec3 point = transform()->position() +
                     Vec3{Random::Range(-0.5f, 0.5f) * scale.x, 0, Random::Range(-0.5f, 0.5f) * scale.z};
        RaycastHit hit;
        // Drops the point onto whatever lies below; without a hit it stays at the height of the
        // centre.
        if (Physics::Raycast(point, Vec3::Down(), hit, 1000.0f, Physics::kDefaultRaycastLayers)) point = hit.point;
        indexSpawn = ChooseTemplate();
        // The secret-room tutorial hands out the skin part (template 0) first.
        if (GameStore::GetBool(keys::NeedSecretTutorial) && !GameStore::Has(keys::WeaponFirstLoot)) {
            indexSpawn = 0;
            // Storing even false makes the key exist, so the forced choice happens once.
            GameStore::SetBool(keys::WeaponFirstLoot, false);
        }
        const Quat rotation = transform()->rotation();
        if (GameObject* effect = spawnEffect.Get()) {
            if (GameObject* e = Instantiate(*effect, point, rotation); e && !e->activeSelf()) e->SetActive(true);
        }
        // This pause comes before each object: with timerSpawn 2 and three objects they appear
        // about 2.5, 3 and 3.5 s after the filling starts.
        co_await WaitForSeconds{kEffectLead};
        GameObject* loot = lootTemplates[static_cast<size_t>(indexSpawn)].Get();
        if (!loot) continue;
        GameObject* copy = Instantiate(*loot, point, rotation);
        if (!copy) continue;
        if (LootLastTime* last = copy->GetComponentInChildren<LootLastTime>(true)) {
            // Set before the copy is switched on, so that a pickup saves its time under the right
            // room and reaches this zone.
            last->secretID = RoomId();
            last->lootZone = this;
        }
        if (!copy->activeSelf()) copy->SetActive(true);
    }
}

EMBERLINE_REGISTER(LootZone, platform::Behaviour) {
    t.Field("countLoot", &LootZone::countLoot)
        .Field("timerText", &LootZone::timerText)
        .Field("secret", &LootZone::secret)
        .Field("auraLootSpawn", &LootZone::auraLootSpawn)
        .Field("lootTemplates", &LootZone::lootTemplates)
        .Field("spawnEffect", &LootZone::spawnEffect)
        .Field("timerSpawn", &LootZone::timerSpawn)
        .Field("isTimerStart", &LootZone::isTimerStart)
        .Field("isLootActive", &LootZone::isLootActive)
        .Field("lootDelaySeconds", &LootZone::lootDelaySeconds)
        .Field("indexSpawn", &LootZone::indexSpawn)
        .Field("usedIndexSpawn", &LootZone::usedIndexSpawn)
        .Field("gameManager", &LootZone::gameManager)
        .Field("timerSeconds", &LootZone::timerSeconds)
        .Method("ActivateTimer", &LootZone::ActivateTimer)
        .Method("ActivateLoot", &LootZone::ActivateLoot);
}

}  // namespace game
