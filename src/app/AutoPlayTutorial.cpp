#include "app/AutoPlayTutorial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AutoPlayMove.h"
#include "core/GameplayManager.h"
#include "loot/CarDetailLoot.h"
#include "loot/CarDetails.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/fx/OffScreenIndicator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "platform/ui/WidgetGroup.h"
#include "ui/GUIManager.h"
#include "ui/GUITutorialWindow.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace app {
namespace {
constexpr float kReadSeconds = 1.0f;  // a window is read this long before its OK is tapped
constexpr float kTapPause = 0.75f;    // seconds between two taps
constexpr float kWalk = 0.85f;        // stick: a walk (the gun is ready) …
constexpr float kRun = 1.0f;          // … or, with no zombie about, a run
constexpr float kShown = 0.5f;        // an arrow at this alpha or more is shown
constexpr int kLookFrames = 30;       // a scene without a director is not searched every frame
constexpr int kNailStage = 4;         // the stage that waits for a plank at the first door
constexpr float kPieceLookSeconds = 0.5f;
constexpr float kPieceReach = 60.0f;        // metres
constexpr float kPieceProgress = 0.5f;      // metres nearer …
constexpr float kPieceStuckSeconds = 2.0f;  // … at least this often, or the piece is out of reach
constexpr float kWalkProgress = 0.3f;       // metres nearer …
constexpr float kWalkStuckSeconds = 1.0f;   // … at least this often, or something is in the way
constexpr float kDetourSeconds = 0.8f;
constexpr float kDetourDegrees = 80.0f;
constexpr float kLostSeconds = 5.0f;         // no nearer in this long, steps aside and all: lost
constexpr const char* kOpeningTag = "Door";  // the barrier across every opening of a hall
constexpr float kDoorwayStep = 0.15f;        // metres above the feet a doorway's barrier may start
constexpr float kDoorwayReached = 0.7f;      // metres
constexpr float kDoorwaySeconds = 20.0f;     // a doorway not reached in this long is left
constexpr int kLastStage = game::TutorialManager::kMainStages;

EMBERLINE_REQUIRE(kBotNeedsDirector, "GameScene", Component, "TutorialManager", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsTutorialWindow, "GameScene", Component, "GUITutorialWindow", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsMarkers, "GameScene", Component, "OffScreenIndicator", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsCar, "GameScene", Component, "CarDetails", "AutoPlay");

bool Shown(const GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    const WidgetGroup* g = o->GetComponent<WidgetGroup>();
    return !g || g->alpha() >= kShown;
}

// A button a finger can use now: up, visible and taking taps.
Button* Usable(GameObject* o) {
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b || !o->activeInHierarchy() || !b->IsInteractable() || !UI::IsVisible(*o)) return nullptr;
    const RectTransform* r = o->GetComponent<RectTransform>();
    return r && r->HasLayout() ? b : nullptr;
}

// The stick that walks straight at `goal` (zero when there), relative to the body's facing.
Vec2 Toward(const Transform& body, Vec3 goal) {
    Vec3 way = goal - body.position();
    way.y = 0;
    if (way.Length() < 0.2f) return {};
    way = way.Normalized();
    Vec3 forward = body.forward();
    forward.y = 0;
    forward = forward.SqrLength() > 1e-6f ? forward.Normalized() : Vec3::Forward();
    const Vec3 right{forward.z, 0, -forward.x};
    return {Dot(way, right), Dot(way, forward)};
}
}  // namespace

void AutoPlayTutorial::Reset() {
    director_ = nullptr;
    window_ = nullptr;
    markers_ = nullptr;
    carZone_ = nullptr;
    piece_ = nullptr;
    pieceLookIn_ = 0;
    piecesOutOfReach_.clear();
    walkingTo_ = nullptr;
    doorway_ = nullptr;
    partnersFound_ = false;
    lookIn_ = 0;
    tapIn_ = kTapPause;
    nailTapped_ = false;
}

int AutoPlayTutorial::TakeNailed() {
    const int n = nailed_;
    nailed_ = 0;
    return n;
}

void AutoPlayTutorial::FindPartners() {
    if (partnersFound_ || --lookIn_ > 0) return;
    lookIn_ = kLookFrames;
    director_ = FindObjectOfType<game::TutorialManager>();
    const game::GUIManager* gui = director_ ? director_->guiManager.Get() : nullptr;
    window_ = gui ? gui->guiTutorialWindow : nullptr;  // the window is hidden until it has something to say
    markers_ = FindObjectOfType<OffScreenIndicator>();
    partnersFound_ = director_ && window_;
}

bool AutoPlayTutorial::Tap(Button& button) {
    const auto* r = button.gameObject()->GetComponent<RectTransform>();
    const Vec2 at = r->GetWorldCenter();
    const TapResult result = UI::Tap(at.x, at.y);
    tapIn_ = kTapPause;
    return result.clicked && result.target == button.gameObject();
}

Button* AutoPlayTutorial::WindowOk() const {
    const game::GUITutorialWindow* window = window_.Get();
    if (!window || !window->isShow || Time::time() - window->time < kReadSeconds) return nullptr;
    return Usable(window->okButton.Get() ? window->okButton->gameObject() : nullptr);
}

Button* AutoPlayTutorial::ArrowedItemButton() const {
    // The arrow the director puts on a window's button is that button's child.
    const GameObject* arrow = director_->newArrow.Get();
    if (!Shown(arrow)) return nullptr;
    const Transform* button = arrow->transform()->parent();
    if (!button) return nullptr;
    if (Button* b = Usable(button->gameObject())) return b;
    // The offer it points at is beyond the bot's money: the first other item of
    // that list whose button of the same name takes a tap (another offer it can
    // pay for); with none, the first other button of the list that does (the
    // money tiles' video offers), until one is within its money.
    const Transform* item = button->parent();
    const Transform* list = item ? item->parent() : nullptr;
    if (!list || !Shown(button->gameObject())) return nullptr;
    const std::string& name = button->gameObject()->name;
    for (int i = 0; i < list->childCount(); ++i)
        if (GameObject* other = list->GetChild(i)->gameObject()->FindChild(name))
            if (Button* b = Usable(other)) return b;
    for (int i = 0; i < list->childCount(); ++i)
        for (Button* b : list->GetChild(i)->gameObject()->GetComponentsInChildren<Button>())
            if (Usable(b->gameObject())) return b;
    return nullptr;
}

Button* AutoPlayTutorial::ArrowedHudButton() const {
    // The HUD arrow stands beside one of the buttons the director points at: the nearest of them.
    const game::TutorialManager& d = *director_;
    const WidgetGroup* arrow = d.tutorialArrow.Get();
    if (!arrow || !Shown(arrow->gameObject())) return nullptr;
    const Vec3 at = arrow->transform()->position();
    Button* best = nullptr;
    float bestDistance = 0;
    for (const Ref<RectTransform>* ref : {&d.nailButton, &d.shopButton, &d.closeShopButton, &d.medicButton}) {
        RectTransform* r = ref->Get();
        Button* b = r ? Usable(r->gameObject()) : nullptr;
        if (!b) continue;
        const float distance = Distance(at, r->transform()->position());
        if (!best || distance < bestDistance) {
            best = b;
            bestDistance = distance;
        }
    }
    return best;
}

Transform* AutoPlayTutorial::MarkedPlace(const Transform& body) const {
    // A marker for a place on another level (the way back to the base, once
    // there) shows nothing to walk to; the nearest of the others.
    const OffScreenIndicator* markers = markers_.Get();
    if (!markers) return nullptr;
    const game::GameplayManager* gm = director_->gameManager.Get();
    const GameObject* level = nullptr;
    if (gm && gm->currentLevel >= 0 && static_cast<size_t>(gm->currentLevel) < gm->levels.size())
        level = gm->levels[static_cast<size_t>(gm->currentLevel)].level.Get();
    Transform* best = nullptr;
    float bestDistance = 0;
    for (const OffScreenMarker& m : markers->markers()) {
        Transform* target = m.target.Get();
        if (!target || (level && !target->IsChildOf(level->transform()))) continue;
        const float distance = Distance(body.position(), target->position());
        if (!best || distance < bestDistance) {
            best = target;
            bestDistance = distance;
        }
    }
    return best;
}

Transform* AutoPlayTutorial::CarZone() {
    // The car stands at the base, which is up only while the player is there.
    if (!carZone_)
        if (auto* car = FindObjectOfType<game::CarDetails>()) carZone_ = car->gameObject();
    GameObject* car = carZone_.Get();
    return car && car->activeInHierarchy() ? car->transform() : nullptr;
}

Transform* AutoPlayTutorial::CarPiece(const Transform& body, float dt) {
    GameObject* piece = piece_.Get();
    if (piece && !piece->activeInHierarchy()) piece = nullptr;  // picked up
    pieceLookIn_ -= dt;
    if (!piece && pieceLookIn_ <= 0) {
        pieceLookIn_ = kPieceLookSeconds;
        float bestDistance = 0;
        for (game::CarDetailLoot* loot : FindObjectsOfType<game::CarDetailLoot>()) {
            GameObject* o = loot->gameObject();
            if (std::find(piecesOutOfReach_.begin(), piecesOutOfReach_.end(), o) != piecesOutOfReach_.end()) continue;
            const float distance = Distance(body.position(), o->transform()->position());
            if (distance < kPieceReach && (!piece || distance < bestDistance)) {
                piece = o;
                bestDistance = distance;
            }
        }
        pieceBest_ = piece ? bestDistance : 0;
        pieceStuckFor_ = 0;
    }
    // One behind a wall (past a window sill) is left for another.
    if (piece) {
        const float distance = Distance(body.position(), piece->transform()->position());
        if (distance < pieceBest_ - kPieceProgress) {
            pieceBest_ = distance;
            pieceStuckFor_ = 0;
        } else if ((pieceStuckFor_ += dt) > kPieceStuckSeconds) {
            piecesOutOfReach_.push_back(piece);
            piece = nullptr;
        }
    }
    piece_ = piece;
    return piece ? piece->transform() : nullptr;
}

GameObject* AutoPlayTutorial::Doorway(Vec3 at, Vec3 goal) {
    GameObject* best = nullptr;
    float bestWay = 0;
    for (GameObject* barrier : GameObject::FindGameObjectsWithTag(kOpeningTag)) {
        const auto* box = barrier->GetComponent<BoxCollider>();
        if (!box) continue;
        // An opening whose barrier reaches down to the floor is a doorway; a window's stops at its sill.
        const Vec3 p = barrier->transform()->position();
        if (p.y + box->center.y - box->size.y * 0.5f - at.y > kDoorwayStep) continue;
        const float way = Distance(at, p) + Distance(p, goal);
        if (!best || way < bestWay) {
            best = barrier;
            bestWay = way;
        }
    }
    return best;
}

Vec2 AutoPlayTutorial::WalkTo(const Transform& body, const Transform& place, AutoPlayMove& legs, bool calm, float dt) {
    const float distance = Distance(body.position(), place.position());
    if (&place != walkingTo_) {
        walkingTo_ = &place;
        walkBest_ = distance;
        walkStuckFor_ = detourFor_ = lostFor_ = 0;
        doorway_ = nullptr;
    }
    if (distance < walkBest_ - kWalkProgress) {
        walkBest_ = distance;
        walkStuckFor_ = lostFor_ = 0;
    } else {
        walkStuckFor_ += dt;
        lostFor_ += dt;
    }
    if (lostFor_ > kLostSeconds && !doorway_) {
        doorway_ = Doorway(body.position(), place.position());
        doorwayFor_ = kDoorwaySeconds;
        lostFor_ = 0;
    }
    // Through the doorway first; then on from there.
    Vec3 goal = place.position();
    if (const GameObject* door = doorway_.Get()) {
        const Vec3 p = door->transform()->position();
        doorwayFor_ -= dt;
        if (Distance(Vec3{p.x, 0, p.z}, Vec3{body.position().x, 0, body.position().z}) < kDoorwayReached ||
            doorwayFor_ <= 0) {
            doorway_ = nullptr;
            walkBest_ = distance;
        } else {
            goal = p;
        }
    }
    Vec2 stick = legs.WalkTo(body, goal, dt);
    if (stick.x == 0 && stick.y == 0) stick = Toward(body, goal);  // the last steps straight on
    if (walkStuckFor_ > kWalkStuckSeconds && detourFor_ <= 0) {
        // Held up: a step aside and on, the other side next time.
        detourFor_ = kDetourSeconds;
        detourSign_ = -detourSign_;
        walkStuckFor_ = 0;
    }
    if (detourFor_ > 0) {
        detourFor_ -= dt;
        const float a = kDetourDegrees * kDeg2Rad * detourSign_;
        stick = {stick.x * std::cos(a) + stick.y * std::sin(a), -stick.x * std::sin(a) + stick.y * std::cos(a)};
    }
    return stick * (calm ? kRun : kWalk);
}

AutoPlayTutorial::Turn AutoPlayTutorial::Work(const Transform& body, const game::GameplayManager& gm,
                                              AutoPlayMove& legs, bool calm, float dt, Vec2& stick) {
    FindPartners();
    stick = {};
    tapIn_ -= dt;
    const game::TutorialManager* director = director_.Get();
    if (!director) return Turn::None;
    if (director->IsTutorial()) {
        seenRunning_ = true;
        if (director->TutorialStage() != stage_) {
            // The plank at the first door is nailed when its stage ends after the tap.
            if (stage_ == kNailStage && nailTapped_) ++nailed_;
            nailTapped_ = false;
            stage_ = director->TutorialStage();
        }
    } else if (seenRunning_ && director->TutorialStage() >= kLastStage) {
        // The last stage finishes it (a scene just loaded has not started it yet).
        finished_ = true;
        stage_ = director->TutorialStage();
    }
    // The other tutorials (the car, a secret room, the plank shop) are the errands' business.
    if (!director->IsTutorial()) return Turn::None;
    // Something to tap: the window's OK first, then the arrowed buttons.
    Button* button = WindowOk();
    if (!button) button = ArrowedItemButton();
    if (!button) button = ArrowedHudButton();
    if (button) {
        if (tapIn_ <= 0 && Tap(*button) && stage_ == kNailStage) nailTapped_ = true;
        return Turn::Guided;
    }
    // Zombies coming on a combat level (one left over from the tutorial wave): the fight first.
    if (!calm && gm.currentLevel != 0) return Turn::Fight;
    // A window still to come, or up and being read: the bot waits for it.
    if (const game::GUITutorialWindow* window = window_.Get(); window && window->isShow) return Turn::Guided;
    // A place to go to: a marked one; at the base, the car (the part it carries
    // goes on there); after a fight, a car-part piece lying about.
    Transform* place = MarkedPlace(body);
    if (!place && gm.currentLevel == 0) place = CarZone();
    if (!place && gm.currentLevel != 0) place = CarPiece(body, dt);
    if (place) {
        stick = WalkTo(body, *place, legs, calm, dt);
        return Turn::Guided;
    }
    return gm.currentLevel == 0 ? Turn::Guided : Turn::Fight;
}

}  // namespace app
