#pragma once
// A window or door that takes planks: a row of slots filled in order. While
// the player stands in the place's zone the HUD's nail button shows (when a
// slot is free); a tap sends a plank of the current kind flying from the
// player to the first free slot, where it locks in with a puff of smoke.
// Walking away while it flies loses that plank. Zombies at the place ask it
// whether any plank is up and which one to hit.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Collider;
class WidgetGroup;
}  // namespace platform

namespace game {

class TutorialManager;

class PlankDamage;
class PlankManager;

class PlankPlace : public platform::Behaviour {
public:
    // One slot: where a nailed plank sits, and whether one does.
    struct PlankPlaces {
        platform::Ref<platform::GameObject> plankPlace;
        bool onPlace = false;
        template <class V>
        static void Reflect(V& v) {
            v("plankPlace", &PlankPlaces::plankPlace);
            v("onPlace", &PlankPlaces::onPlace);
        }
    };

    platform::Ref<platform::GameObject> smokeTemplate;  // the puff when a plank locks in
    int placeIndex = -1;
    std::vector<PlankPlaces> plankPlaces;        // in nailing order
    platform::Ref<platform::Button> nailButton;  // "NailButton" of the HUD
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::GameObject> plank;  // the plank in flight
    platform::Ref<platform::WidgetGroup> nailButtonCanvas;
    platform::Ref<platform::GameObject> transformPlankPlace;  // the slot it flies to
    bool placing = false;
    bool needPlacing = false;  // the player is in the zone and a slot is free
    bool hasPlank = false;
    int plankIndex = -1;
    platform::Ref<platform::GameObject> plankObject;  // the template last used
    platform::Ref<PlankManager> plankManager;
    platform::Ref<TutorialManager> tutorialManager;  // the tutorial director, when the scene has one

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    void AddPlank();
    int CheckNeedPlank() const;
    void CheckPlank();
    platform::Ref<PlankDamage> CheckPlankForDamage() const;
    void ButtonVisible(bool isVisible);

    // A plank of place `placeIndex` broke: every place with that index frees slot `slot`.
    static void FreeSlot(int placeIndex, int slot);

private:
    void Fly();
    void Lock(platform::GameObject& flying);
    bool TutorialAt(int stage) const;
};

}  // namespace game
