#pragma once
// What every pickup shares: the partners found at start, the test for the
// player's body, and taking the loot away once it was picked up.
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
class Collider;
class GameObject;
}  // namespace platform

namespace game {

class GUIManager;
class GameplayManager;
class LootLastTime;
class LootMessages;

struct PickupCommon {
    platform::Ref<platform::AudioSource> pickUpSound;  // "PickUpItem"
    platform::Ref<LootMessages> lootMessages;
    platform::Ref<GUIManager> guiManager;
    platform::Ref<GameplayManager> gameManager;
    platform::Ref<LootLastTime> lootLastTime;  // only on loot from a loot room

    void Find(platform::GameObject& self);
    static bool IsPlayer(const platform::Collider& other);
    // Sound and the loot room's countdown: the first two steps of every pickup.
    void Picked() const;
    // Switches `object` off now and destroys it 2 s later.
    static void TakeAway(platform::GameObject* object);
};

}  // namespace game
