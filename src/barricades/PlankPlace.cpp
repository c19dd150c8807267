/*
 * Runs the nailing of planks at a place, from the nail button to the locked slot. OnTriggerStay
 * shows the button and ties it to AddPlank, which makes a plank at the player; Update then moves
 * it through Fly until Lock fixes it to its slot. needPlacing is shared by the button and the
 * flight, so hiding the button also ends a flight. Slots are taken in Lock and given back through
 * FreeSlot, which a breaking PlankDamage calls with the indices AddPlank gave it.
 */
#include "barricades/PlankPlace.h"

#include <algorithm>

#include "barricades/PlankDamage.h"
#include "barricades/PlankManager.h"
#include "combat/EffectSpawner.h"
#include "localization/MultiLanguages.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kPlankPlaceNeedsPlayer, "*", Tag, "Player", "PlankPlace");
EMBERLINE_REQUIRE(kPlankPlaceNeedsNailButton, "*", Object, "NailButton", "PlankPlace");

namespace {
// The one placeIndex whose zone and nail button can move the tutorial on; see TutorialAt.
constexpr int kTutorialPlace = 11;
constexpr float kFlightSpeed = 4;  // share of the way covered per second, as a lerp factor
// A lerp covers a share of what is left, so the plank closes in without quite arriving; this
// distance ends the flight.
constexpr float kLockDistance = 0.1f;
// Turned half round about the vertical: the plank leaves the player broadside.
constexpr Quat kThrowRotation{0, 1, 0, 0};

// Lists the places by handle so that the static FreeSlot can reach them by index. Awake adds a
// place, OnDestroy takes it out.
std::vector<Ref<PlankPlace>>& Places() {
    static std::vector<Ref<PlankPlace>> places = [] {
        std::vector<Ref<PlankPlace>> v;
        v.reserve(128);
        return v;
    }();
    return places;
}
}  // namespace

void PlankPlace::Awake() {
    auto& places = Places();
    std::erase_if(places, [](const Ref<PlankPlace>& p) { return p.IsNull(); });
    places.push_back(this);
}

void PlankPlace::OnDestroy() {
    std::erase_if(Places(), [this](const Ref<PlankPlace>& p) { return p.IsNull() || p.Get() == this; });
}

void PlankPlace::Start() {
    player = GameObject::FindWithTag("Player");
    tutorialManager = FindObjectOfType<TutorialManager>();
    plankManager = FindObjectOfType<PlankManager>();
    // Places share this one HUD button, so its handler is not set here but in ButtonVisible, by
    // the place the player stands in.
    if (GameObject* button = FindAnyByName("NailButton")) {
        nailButton = button->GetComponent<Button>();
        nailButtonCanvas = button->GetComponent<WidgetGroup>();
        if (Text* label = button->GetComponentInChildren<Text>()) label->text = MultiLanguages::NAIL();
    }
}

// --- the player's zone ------------------------------------------------------------------

void PlankPlace::OnTriggerStay(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    if (TutorialAt(3)) tutorialManager->NextTutorialStage();
    // Asked again for as long as the player stays, so the button comes back when a plank breaks
    // and goes when the last slot fills. A slot counts as free until Lock, which keeps needPlacing
    // true while the last plank is still flying.
    ButtonVisible(CheckNeedPlank() >= 0);
}

void PlankPlace::OnTriggerExit(Collider& other) {
    if (other.gameObject()->CompareTag("Player")) ButtonVisible(false);
}

// Passing false does more than hide the button: it clears needPlacing, and a plank in flight is
// then destroyed at the next Fly.
void PlankPlace::ButtonVisible(bool isVisible) {
    if (WidgetGroup* g = nailButtonCanvas.Get()) {
        g->SetAlpha(isVisible ? 1.0f : 0.0f);
        g->interactable = isVisible;
        g->blocksRaycasts = isVisible;
    }
    needPlacing = isVisible;
    Button* button = nailButton.Get();
    if (!button) return;
    // The zone that reported last owns the button. The handler holds a handle,
    // not the place: a place gone with its level leaves a harmless handler.
    button->onClick.RemoveAllListeners();
    if (isVisible)
        button->onClick.AddListener([self = Ref<PlankPlace>(this)] {
            if (PlankPlace* p = self.Get()) p->AddPlank();
        });
}

// --- nailing ------------------------------------------------------------------------------

int PlankPlace::CheckNeedPlank() const {
    // Slots that are taken, free, taken give 1, so a gap left by a broken plank is filled before
    // later slots. A full or empty list gives -1.
    for (size_t i = 0; i < plankPlaces.size(); ++i)
        if (!plankPlaces[i].onPlace) return static_cast<int>(i);
    return -1;
}

void PlankPlace::CheckPlank() {
    // Lock and FreeSlot leave hasPlank as it was, so call this before reading it.
    hasPlank = std::any_of(plankPlaces.begin(), plankPlaces.end(), [](const PlankPlaces& s) { return s.onPlace; });
}

void PlankPlace::AddPlank() {
    const int slot = CheckNeedPlank();
    // One flight at a time: plank, plankIndex and transformPlankPlace have room for a single
    // plank, so a tap during a flight is ignored.
    if (slot < 0 || placing) return;
    PlankManager* manager = plankManager.Get();
    GameObject* from = player.Get();
    GameObject* target = plankPlaces[static_cast<size_t>(slot)].plankPlace.Get();
    // The checks come before any state changes, so a tap that fails here leaves the place ready
    // for the next one.
    if (!manager || !from || !target) return;
    const Ref<GameObject> kind = manager->GetCurrentPlank();
    if (!kind) return;
    plankIndex = slot;
    plankObject = kind;
    // Under the place while it flies: a level switched off mid-flight takes it along.
    GameObject* copy = Instantiate(*kind.Get(), from->transform()->position(), kThrowRotation, transform());
    if (!copy) return;
    if (PlankDamage* d = copy->GetComponent<PlankDamage>()) {
        // DestroyPlank hands these two indices to FreeSlot; wrong ones would leave the slot taken
        // after the plank broke. isTutorial has to be set before PlankDamage::Start, which reads
        // it to choose the health, and onPlace stays false so that zombies do not pick a flying
        // plank.
        d->indexPlank = plankIndex;
        d->indexPlace = placeIndex;
        d->isTutorial = tutorialManager && tutorialManager->IsTutorial();
        d->onPlace = false;
    }
    // Flying planks pass through everything; the collider comes on when it locks in.
    if (auto* collider = copy->GetComponent<MeshCollider>()) collider->SetEnabled(false);
    if (!copy->activeSelf()) copy->SetActive(true);
    plank = copy;
    transformPlankPlace = target;
    placing = true;
    if (TutorialAt(4)) tutorialManager->NextTutorialStage();
}

void PlankPlace::Update() {
    if (placing) Fly();
}

void PlankPlace::Fly() {
    GameObject* flying = plank.Get();
    GameObject* slot = transformPlankPlace.Get();
    if (flying && slot && needPlacing) {
        Transform* t = flying->transform();
        const Transform* to = slot->transform();
        // At 0.05 s per frame the step is 0.2, so 5 units of distance become 4, then 3.2. Above
        // 0.25 s the step would pass 1, and the cap puts the plank on the slot instead of beyond
        // it.
        const float step = kFlightSpeed * Time::deltaTime();
        t->SetPositionAndRotation(Lerp(t->position(), to->position(), std::min(step, 1.0f)),
                                  Quat::Slerp(t->rotation(), to->rotation(), step));
        if (Distance(t->position(), to->position()) <= kLockDistance) Lock(*flying);
        return;
    }
    // The player walked away (or the plank or its slot is gone): that plank is lost.
    if (flying) Destroy(flying);
    placing = false;
    plankIndex = -1;
}

// Closes the last stretch by snapping the plank onto its slot. Fly has already checked that the
// slot object exists.
void PlankPlace::Lock(GameObject& flying) {
    Transform* t = flying.transform();
    EffectSpawner::Spawn(smokeTemplate, t->position(), t->rotation());
    Transform* slot = transformPlankPlace->transform();
    t->SetPositionAndRotation(slot->position(), slot->rotation());
    // Under its slot: a level switched off takes its planks with it.
    t->SetParent(slot, true);
    if (auto* collider = flying.GetComponent<MeshCollider>()) collider->SetEnabled(true);
    // Two flags go up together: the plank's own, which CheckPlankForDamage reads, and the slot's,
    // which CheckNeedPlank reads.
    if (PlankDamage* d = flying.GetComponent<PlankDamage>()) d->onPlace = true;
    // Has to come before plankIndex is reset, since -1 is no valid slot.
    plankPlaces[static_cast<size_t>(plankIndex)].onPlace = true;
    placing = false;
    plankIndex = -1;
}

// --- the zombies' side ----------------------------------------------------------------------

Ref<PlankDamage> PlankPlace::CheckPlankForDamage() const {
    // -1 is the default index of places and planks alike; without this check a place with no
    // number would match planks that belong to none.
    if (placeIndex < 0) return nullptr;
    for (const Ref<PlankDamage>& ref : PlankDamage::All()) {
        PlankDamage* p = ref.Get();
        // The first match is the plank made earliest, not the one in the lowest slot: if slot 0 is
        // nailed again after slot 1, the plank in slot 1 is hit first. A destroyed object lasts
        // until the end of the frame, hence the pending check.
        if (p && p->onPlace && p->indexPlace == placeIndex && p->IsActiveAndEnabled() &&
            !p->gameObject()->IsPendingDestroy())
            return p;
    }
    return nullptr;
}

void PlankPlace::FreeSlot(int placeIndex, int slot) {
    if (slot < 0) return;
    for (const Ref<PlankPlace>& ref : Places()) {
        PlankPlace* p = ref.Get();
        // Places may share an index yet differ in length, so the slot is checked against each
        // one's own list.
        if (p && p->placeIndex == placeIndex && static_cast<size_t>(slot) < p->plankPlaces.size())
            p->plankPlaces[static_cast<size_t>(slot)].onPlace = false;
    }
}

// Also vouches for tutorialManager: callers use the handle unchecked after a true result.
bool PlankPlace::TutorialAt(int stage) const {
    return placeIndex == kTutorialPlace && tutorialManager && tutorialManager->IsTutorial() &&
           tutorialManager->TutorialStage() == stage;
}

EMBERLINE_REGISTER(PlankPlace, platform::Behaviour) {
    t.Field("smokeTemplate", &PlankPlace::smokeTemplate)
        .Field("placeIndex", &PlankPlace::placeIndex)
        .Field("plankPlaces", &PlankPlace::plankPlaces)
        .Field("nailButton", &PlankPlace::nailButton)
        .Field("player", &PlankPlace::player)
        .Field("plank", &PlankPlace::plank)
        .Field("nailButtonCanvas", &PlankPlace::nailButtonCanvas)
        .Field("transformPlankPlace", &PlankPlace::transformPlankPlace)
        .Field("placing", &PlankPlace::placing)
        .Field("needPlacing", &PlankPlace::needPlacing)
        .Field("hasPlank", &PlankPlace::hasPlank)
        .Field("plankIndex", &PlankPlace::plankIndex)
        .Field("plankObject", &PlankPlace::plankObject)
        .Field("plankManager", &PlankPlace::plankManager)
        .Method("AddPlank", &PlankPlace::AddPlank)
        .Method("CheckNeedPlank", &PlankPlace::CheckNeedPlank)
        .Method("CheckPlank", &PlankPlace::CheckPlank)
        .Method("CheckPlankForDamage", &PlankPlace::CheckPlankForDamage)
        .Method("ButtonVisible", &PlankPlace::ButtonVisible);
}

}  // namespace game
