#pragma once
// The hidden door of a secret room. The secret button pulls the lever (its
// animation plays with a sound), and when the lever's sound has run out the
// door wings swing open with a sound of their own. The open state lasts for
// this visit of the game scene only; the room's loot zone fills once it is
// set. The first opening while the secret-room tutorial is pending starts it.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class AudioSource;
}  // namespace platform

namespace game {

class TutorialManager;

class AdvertismentManager;
class LootZone;
class SecretsTrigger;

class SecretsOpen : public platform::Behaviour {
public:
    int secretID = 0;  // the room id the loot zone saves under
    platform::Ref<LootZone> lootZone;
    platform::Ref<platform::Animator> leverHandle;              // off until the lever is pulled
    std::vector<platform::Ref<platform::Animator>> secretDoor;  // the wings, off until the door opens
    std::vector<std::string> leverSounds;
    std::vector<std::string> doorSounds;
    bool isOpened = false;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<SecretsTrigger> secretTrigger;
    platform::Ref<AdvertismentManager> adManager;

    void OnEnable() override;
    void Start() override;

    // The opening sequence, as a routine on this door.
    void OpenSecretDoor();

private:
    platform::Routine Opening();
    platform::Ref<TutorialManager> tutorialManager_;
    bool opening_ = false;  // the sequence runs once a visit
};

}  // namespace game
