/*
 * Runs the opening of a secret room: the lever moves and sounds, the routine waits for that sound
 * to end, then the wings move with their own sound. Animators are held still from OnEnable until
 * their turn comes. A flag lets the sequence start once, and the tutorial follows at the end if
 * the store asks for it.
 */
#include "loot/SecretsOpen.h"

#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "loot/LootZone.h"
#include "loot/SecretsTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "services/AdvertismentManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

namespace {
// Picks a random clip, or null for an empty list. The pointer leads into the list itself, so the
// list must not change while it is in use.
const std::string* Draw(const std::vector<std::string>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}
}  // namespace

// Nothing moves before the lever is pulled.
void SecretsOpen::OnEnable() {
    if (Animator* lever = leverHandle.Get()) lever->SetEnabled(false);
    for (const auto& wing : secretDoor)
        if (Animator* a = wing.Get()) a->SetEnabled(false);
}

void SecretsOpen::Start() {
    audioSource = GetComponent<AudioSource>();
    secretTrigger = GetComponent<SecretsTrigger>();
    adManager = FindObjectOfType<AdvertismentManager>();
    tutorialManager_ = FindObjectOfType<TutorialManager>();
}

void SecretsOpen::OpenSecretDoor() {
    if (opening_) return;
    // isOpened is a registered field that is set inside the routine; this private flag is what
    // blocks a second start.
    opening_ = true;
    StartCoroutine(Opening());
}

Routine SecretsOpen::Opening() {
    isOpened = true;
    const std::string* lever = Draw(leverSounds);
    // The fallback lookup covers a call that comes before Start has filled the reference. With
    // needShow off, the trigger hides the button at its next physics step.
    if (SecretsTrigger* trigger = secretTrigger ? secretTrigger.Get() : GetComponent<SecretsTrigger>())
        trigger->needShow = false;
    if (Animator* handle = leverHandle.Get()) handle->SetEnabled(true);
    AudioSource* source = audioSource ? audioSource.Get() : GetComponent<AudioSource>();
    if (source && lever) source->PlayOneShot(*lever);
    // With no lever clip the wait is zero seconds, so the door does not depend on a sound being
    // set.
    co_await WaitForSeconds{lever ? Audio::ClipLength(*lever) : 0.0f};
    for (const auto& wing : secretDoor)
        if (Animator* a = wing.Get()) a->SetEnabled(true);
    if (const std::string* door = Draw(doorSounds); source && door) source->PlayOneShot(*door);
    if (GameStore::GetBool(keys::NeedSecretTutorial)) {
        // Looked for again if Start found no tutorial manager.
        if (!tutorialManager_) tutorialManager_ = FindObjectOfType<TutorialManager>();
        if (TutorialManager* tutorial = tutorialManager_.Get()) tutorial->StartSecretTutorial();
    }
}

EMBERLINE_REGISTER(SecretsOpen, platform::Behaviour) {
    t.Field("secretID", &SecretsOpen::secretID)
        .Field("lootZone", &SecretsOpen::lootZone)
        .Field("leverHandle", &SecretsOpen::leverHandle)
        .Field("secretDoor", &SecretsOpen::secretDoor)
        .Field("leverSounds", &SecretsOpen::leverSounds)
        .Field("doorSounds", &SecretsOpen::doorSounds)
        .Field("isOpened", &SecretsOpen::isOpened)
        .Field("audioSource", &SecretsOpen::audioSource)
        .Field("secretTrigger", &SecretsOpen::secretTrigger)
        .Field("adManager", &SecretsOpen::adManager)
        .Method("OpenSecretDoor", &SecretsOpen::OpenSecretDoor);
}

}  // namespace game
