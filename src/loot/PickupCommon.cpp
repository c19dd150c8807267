/*
 * Gives the pickups their shared lookup, player test, first pickup steps and removal. Find has to
 * run before Picked, which skips partners that were not found.
 */
#include "loot/PickupCommon.h"

#include "core/GameplayManager.h"
#include "loot/LootLastTime.h"
#include "loot/LootMessages.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kPickUpItem, "GameScene", Object, "PickUpItem", "MoneyLoot");

void PickupCommon::Find(GameObject& self) {
    if (GameObject* s = GameObject::Find("PickUpItem")) pickUpSound = s->GetComponent<AudioSource>();
    lootMessages = FindObjectOfType<LootMessages>();
    guiManager = FindObjectOfType<GUIManager>();
    gameManager = FindObjectOfType<GameplayManager>();
    lootLastTime = self.GetComponent<LootLastTime>();
}

// The touching collider may sit on an untagged child, so the object that holds its rigidbody is
// tested as well.
bool PickupCommon::IsPlayer(const Collider& other) {
    if (other.gameObject()->CompareTag("Player")) return true;
    Rigidbody* body = other.attachedRigidbody();
    return body && body->gameObject()->CompareTag("Player");
}

void PickupCommon::Picked() const {
    if (AudioSource* s = pickUpSound.Get()) s->Play();
    if (LootLastTime* last = lootLastTime.Get()) last->OnPlayerLoot();
}

void PickupCommon::TakeAway(GameObject* object) {
    if (!object) return;
    // Switching off hides the loot at once, while the delayed destruction lets the caller finish
    // its trigger handler on a live object.
    object->SetActive(false);
    Destroy(object, 2.0f);
}

}  // namespace game
