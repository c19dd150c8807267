#pragma once
// The loot of a secret room: a box-shaped area (the object's position is its
// centre, its scale its size) that fills with a few loot objects once the
// room's door is open, and after any of them is picked up waits a refill
// delay of real time (six hours) before it fills again. The moment of the
// last pickup is saved per room, so the wait survives quitting; a 3D text in
// the room counts it down, and the first countdown of a cycle schedules the
// "secret room is full again" notification.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class TextMesh;
}

namespace game {

class GameplayManager;
class SecretsOpen;

class LootZone : public platform::Behaviour {
public:
    int countLoot = 3;                                  // loot objects per filling
    platform::Ref<platform::TextMesh> timerText;        // the countdown in the room
    platform::Ref<SecretsOpen> secret;                  // the room's door: its id and open state
    platform::Ref<platform::GameObject> auraLootSpawn;  // glow while the room is filled
    std::vector<platform::Ref<platform::GameObject>> lootTemplates;
    platform::Ref<platform::GameObject> spawnEffect;  // shown where a loot object is about to appear
    int timerSpawn = 2;                               // seconds before the first object of a filling
    bool isTimerStart = false;                        // a countdown runs for this cycle
    bool isLootActive = false;                        // the room is filled
    int lootDelaySeconds = 21600;                     // refill delay
    int indexSpawn = 0;                               // template of the object being made
    std::vector<int> usedIndexSpawn;                  // templates used in this cycle
    platform::Ref<GameplayManager> gameManager;
    float timerSeconds = 0;  // refill time left, computed last

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Re-evaluates the room's countdown (zone enabled, loot picked up).
    void ActivateTimer();
    // Fills the room when it is due and not filled.
    void ActivateLoot();

    int RoomId() const;
    bool DoorOpen() const;
    const std::string& TimeKey();  // "TimeLastLoot" + room id

private:
    platform::Routine Filling();
    int ChooseTemplate();
    int shownSecond_ = -1;  // the countdown text is rewritten when the second changes
    std::string timeKey_;   // made once per room id: the due test may run every frame
    int timeKeyRoom_ = -1;
};

}  // namespace game
