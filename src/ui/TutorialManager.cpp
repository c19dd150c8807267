/*
 * Drives four step-by-step tutorials: the main one and those for the car, the secret and the
 * plank. The Start and Next methods only set a stage number and raise the shared
 * tutorialStageSwitch; a following Update runs that stage's actions once and lowers it. The
 * actions show windows and tasks through the GUI manager, mark places in the world and point
 * arrows at buttons. The main tutorial's stage is stored so that a later start can resume, while
 * the other three begin at 1. Finishing clears the running flag and the stored need flag.
 */
#include "ui/TutorialManager.h"

#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "localization/MultiLanguages.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fx/OffScreenIndicator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/WidgetGroup.h"
#include "services/AdvertismentManager.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace game {

namespace {
constexpr int kMarkerKind = 1;
// The lists the arrows of stages 13 and 17 look into: the weapon shop's offers (the pistol's
// row) and the level map's tiles (level 1 first).
constexpr const char* kShopOffers = "ShopWindow/Offers/OfferList";
// A child index counted from zero, so this is the fourth row of the offer list.
constexpr int kPistolOffer = 3;
constexpr const char* kLevelTiles = "LevelMapWindow/LevelMapContent";

// An object that is missing or has no UIAnimation is passed over, so callers need not check.
// Enabling comes before Play.
void Animate(GameObject* object, bool on) {
    if (!object) return;
    if (UIAnimation* a = object->GetComponent<UIAnimation>()) {
        a->SetEnabled(on);
        if (on) a->Play();
    }
}

void Fade(GameObject* object, float alpha) {
    if (!object) return;
    if (WidgetGroup* g = object->GetComponent<WidgetGroup>()) g->SetAlpha(alpha);
}

// Half a turn about the axis facing the viewer when `turn`.
Quat Turned(Quat rotation, bool turn) { return turn ? rotation * Quat::AngleAxis(180, Vec3{0, 0, 1}) : rotation; }

// Whether a world point lies inside the root canvas rectangle of `within`.
bool OnCanvas(const Transform* within, Vec3 point) {
    // Climbs to the topmost parent, which is taken to be the canvas.
    const Transform* root = within;
    while (root->parent()) root = root->parent();
    const RectTransform* canvas = root->gameObject()->GetComponent<RectTransform>();
    // Without a rectangle at the root there is nothing to measure against; the point then counts
    // as inside and the arrow keeps its side.
    if (!canvas) return true;
    const Vec3 local = root->InverseTransformPoint(point);
    const Vec2 size = canvas->size(), pivot = canvas->pivot();
    // Only the horizontal extent is tested, because arrows are shifted sideways. A canvas 1000
    // wide with pivot 0.5 accepts -500 to 500, with pivot 0 it accepts 0 to 1000.
    return local.x >= -pivot.x * size.x && local.x <= (1 - pivot.x) * size.x;
}

// "Name" is an active object of that name; "Name/Child/…" goes on below it.
Transform* FindPath(const std::string& path) {
    // "ShopWindow/Offers/OfferList" splits into "ShopWindow" for the global search and
    // "Offers/OfferList" for the search below it. Without a slash, substr takes the whole path.
    const size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (slash == std::string::npos) return root->transform();
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    // An inactive object counts as not found, so no arrow is placed in a window that is closed.
    return t && t->gameObject()->activeInHierarchy() ? t : nullptr;
}
}  // namespace

// --- creation --------------------------------------------------------------------

void TutorialManager::Awake() {
    gameManager = FindObjectOfType<GameplayManager>();
    guiManager = FindObjectOfType<GUIManager>();
    adManager = FindObjectOfType<AdvertismentManager>();
    offScreenArrow = FindObjectOfType<OffScreenIndicator>();
    // Stores of older versions kept these flags under other names.
    if (GameStore::Has(keys::NeedNewLevelTutorial))
        GameStore::SetBool(keys::NeedLevelAdvertisementOffer, GameStore::GetBool(keys::NeedNewLevelTutorial));
    if (GameStore::Has(keys::NeedDetailTutorial))
        GameStore::SetBool(keys::NeedSecretTutorial, GameStore::GetBool(keys::NeedDetailTutorial));
}

// --- the stage machine -----------------------------------------------------------------

void TutorialManager::Update() {
    // With no stage change pending nothing runs, so the actions of a stage happen once and not
    // every frame.
    if (!tutorialStageSwitch) return;
    // One tutorial acts per frame, the main one first; the others wait while it runs.
    if (isTutorial) {
        MainStage(tutorialStage);
        // Lowered after the actions, so a stage must not advance itself from inside MainStage:
        // that request would be wiped out here.
        tutorialStageSwitch = false;
        GameStore::SetInt(keys::TutorialStage, tutorialStage);
    } else if (isCarTutorial) {
        CarStage(carTutorialStage);
        tutorialStageSwitch = false;
    } else if (isSecretTutorial) {
        SecretStage(secretTutorialStage);
        tutorialStageSwitch = false;
    } else if (isPlankTutorial) {
        PlankStage(plankTutorialStage);
        tutorialStageSwitch = false;
    }
}

void TutorialManager::MainStage(int stage) {
    GameplayManager* game = gameManager.Get();
    GUIManager* gui = guiManager.Get();
    // A stage also takes down what earlier ones left on screen: 3 closes the window of 2, 4 drops
    // the marker of 3, 5 hides the arrow of 4. A stage that is added or moved has to take over
    // that cleanup.
    switch (stage) {
        case 1:
            Window(MultiLanguages::TUTORIAL_1(), 0);
            // The part the tutorial hands out is found and installed again from scratch.
            GameStore::SetInt(std::string(keys::CarDetailsCollected) + "0", 0);
            GameStore::SetBool(std::string(keys::CarDetailsIsCollected) + "0", false);
            GameStore::SetBool(std::string(keys::CarDetailsIsShown) + "0", false);
            break;
        case 2: Window(MultiLanguages::TUTORIAL_2(), 0); break;
        case 3:
            Task(MultiLanguages::TUTORIAL_3());
            Marker(tutorialDoor.Get());
            HideWindow();
            break;
        case 4:
            Task(MultiLanguages::TUTORIAL_4());
            DropMarker(tutorialDoor.Get());
            // With delta 1 and no extra distance the arrow stands two button widths to the right
            // of the button's centre, unless that falls off the canvas.
            SetArrowPosition(nailButton, true, 1, 0);
            // Controls stay off until stage 5 switches them on again.
            Controls(false);
            break;
        case 5:
            Task(MultiLanguages::TUTORIAL_5());
            if (game) {
                game->StartTutorialWave();
                game->ShowZombieCount();
            }
            Controls(true);
            HideArrow();
            break;
        case 6:
            Window(MultiLanguages::TUTORIAL_6(), 1);
            HideTask();
            if (game) game->StopTutorialWave();
            break;
        case 7:
            Task(MultiLanguages::TUTORIAL_7());
            Marker(tutorialDoorBase.Get());
            HideWindow();
            if (game) game->OpenDoor();
            break;
        // Nothing changes here, so the task and marker of stage 7 stay until stage 9. Stores saved
        // at 6 to 9 also resume at this stage and wait for the next advance.
        case 8: break;
        case 9:
            Task(MultiLanguages::TUTORIAL_8());
            ShowArrowItem("CarDetailsWindow", "ButtonInstall", false, 0);
            DropMarker(tutorialDoorBase.Get());
            Controls(false);
            break;
        case 10:
            Window(MultiLanguages::TUTORIAL_9(), 1);
            HideTask();
            Controls(true);
            if (gui) gui->CloseCarDetailWindow();
            HideArrowItem();
            break;
        case 11:
            Task(MultiLanguages::TUTORIAL_10());
            Marker(tutorialWeaponShop.Get());
            HideWindow();
            break;
        case 12:
            DropMarker(tutorialWeaponShop.Get());
            SetArrowPosition(shopButton, false, 1, 0);
            // Stages 13 and 14 leave the controls off as well; stage 15 gives them back.
            Controls(false);
            break;
        case 13:
            // The row's arrow appears only after kArrowItemDelay, while the arrow at the shop
            // button is hidden at once.
            ShowArrowItem(kShopOffers, "BuyButton", false, kPistolOffer);
            HideArrow();
            break;
        case 14:
            // Delta 2 with 50 extra puts the arrow one button width plus 50 units to the left of
            // the centre.
            SetArrowPosition(closeShopButton, false, 2, 50);
            HideArrowItem();
            break;
        case 15:
            Window(MultiLanguages::TUTORIAL_11(), 1);
            HideTask();
            Controls(true);
            HideArrow();
            break;
        case 16:
            Task(MultiLanguages::TUTORIAL_12());
            Marker(tutorialPortal.Get());
            HideWindow();
            break;
        case 17:
            ShowArrowItem(kLevelTiles, "EnterButton", true, 0);
            DropMarker(tutorialPortal.Get());
            break;
        case 18:
            HideTask();
            if (game) {
                game->NextWave();
                game->StartGame();
            }
            HideArrowItem();
            // Clears isTutorial, but Update still stores stage 18 after this returns.
            FinishTutorial();
            break;
        default: break;  // no actions; the stage is still saved
    }
}

void TutorialManager::CarStage(int stage) {
    switch (stage) {
        case 1: Window(MultiLanguages::CAR_TUTORIAL_1(), 1); break;
        case 2:
            Task(MultiLanguages::CAR_TUTORIAL_2());
            Marker(tutorialDoorBase.Get());
            HideWindow();
            break;
        // There is no case 3: that stage changes nothing, so the task and marker of stage 2 remain
        // until this one replaces them.
        case 4:
            Task(MultiLanguages::CAR_TUTORIAL_3());
            ShowArrowItem("CarDetailsWindow", "ButtonInstall", false, 0);
            DropMarker(tutorialDoorBase.Get());
            Controls(false);
            break;
        case 5:
            Controls(true);
            if (GUIManager* gui = guiManager.Get()) gui->CloseCarDetailWindow();
            HideTask();
            FinishCarTutorial();
            HideArrowItem();
            break;
        default: break;
    }
}

void TutorialManager::SecretStage(int stage) {
    switch (stage) {
        case 1: Window(MultiLanguages::SECRET_TUTORIAL_1(), 2); break;
        case 2: HideWindow(); break;
        case 3:
            // Hiding has to come before the new text is requested; the other way round it would
            // act on the new window.
            HideWindow();
            Window(MultiLanguages::SECRET_TUTORIAL_2(), 1);
            break;
        case 4:
            HideWindow();
            FinishSecretTutorial();
            break;
        default: break;
    }
}

void TutorialManager::PlankStage(int stage) {
    switch (stage) {
        case 1: Window(MultiLanguages::PLANK_TUTORIAL_1(), 2); break;
        // Only two stages exist: the first shows the text, and the advance after it closes the
        // window and ends the tutorial.
        case 2:
            HideWindow();
            FinishPlankTutorial();
            break;
        default: break;
    }
}

// --- starting, advancing, finishing ----------------------------------------------------

int TutorialManager::ResumeStage(int saved) {
    // A resume goes to one fixed stage per group, which may lie behind or ahead of the saved one:
    // 3 goes back to 1, 6 goes on to 8, 10 goes on to 12, 17 goes back to 16. Values outside 1 to
    // 17 are returned unchanged, so 18 stays 18.
    if (saved >= 1 && saved <= 5) return 1;
    if (saved >= 6 && saved <= 9) return 8;
    if (saved >= 10 && saved <= 13) return 12;
    if (saved >= 14 && saved <= 17) return 16;
    return saved;
}

void TutorialManager::StartTutorial() {
    isTutorial = true;
    // Without a stored stage the default 1 starts from the beginning.
    tutorialStage = ResumeStage(GameStore::GetInt(keys::TutorialStage, 1));
    // Ends a wave that may still be running from before; a resume at stage 1 starts it afresh when
    // stage 5 is reached.
    if (GameplayManager* game = gameManager.Get()) game->StopTutorialWave();
    tutorialStageSwitch = true;
}

void TutorialManager::NextTutorialStage() {
    // Two calls before the next Update skip a stage: from 3 the number goes to 5, and the actions
    // of 4 are not run.
    ++tutorialStage;
    tutorialStageSwitch = true;
}

void TutorialManager::FinishTutorial() {
    // Only the flags change here. Windows, tasks, markers and arrows have to be taken down by the
    // stage that calls this.
    isTutorial = false;
    GameStore::SetBool(keys::NeedTutorial, false);
}

void TutorialManager::StartCarTutorial() {
    isCarTutorial = true;
    carTutorialStage = 1;
    tutorialStageSwitch = true;
}

void TutorialManager::NextCarTutorialStage() {
    ++carTutorialStage;
    tutorialStageSwitch = true;
}

void TutorialManager::FinishCarTutorial() {
    isCarTutorial = false;
    GameStore::SetBool(keys::NeedCarTutorial, false);
}

void TutorialManager::StartSecretTutorial() {
    isSecretTutorial = true;
    secretTutorialStage = 1;
    tutorialStageSwitch = true;
}

void TutorialManager::NextSecretTutorialStage() {
    ++secretTutorialStage;
    tutorialStageSwitch = true;
}

void TutorialManager::FinishSecretTutorial() {
    isSecretTutorial = false;
    GameStore::SetBool(keys::NeedSecretTutorial, false);
}

void TutorialManager::StartPlankTutorial() {
    isPlankTutorial = true;
    plankTutorialStage = 1;
    tutorialStageSwitch = true;
}

void TutorialManager::NextPlankTutorialStage() {
    ++plankTutorialStage;
    tutorialStageSwitch = true;
}

void TutorialManager::FinishPlankTutorial() {
    isPlankTutorial = false;
    GameStore::SetBool(keys::NeedPlankTutorial, false);
}

// --- arrows ------------------------------------------------------------------------------

void TutorialManager::SetArrowPosition(Ref<RectTransform> buttonRef, bool needRotate, float delta, float deltaX) {
    WidgetGroup* arrow = tutorialArrow.Get();
    if (!arrow) return;
    // Done before the checks below, so without a button, or with delta 0, the arrow still shows,
    // at the place where it last stood.
    arrow->SetAlpha(1);
    Animate(arrow->gameObject(), true);
    RectTransform* button = buttonRef.Get();
    if (!button || delta == 0) return;
    Transform* at = button->transform();
    // The distance from the button's centre in the button's own units. A button 160 wide with
    // delta 2 and deltaX 50 gives 2 * 160 / 2 + 50 = 210. Delta is a divisor, which is why 0
    // returns above.
    const float units = 2 * button->width() / delta + deltaX;
    const Vec3 scale = at->lossyScale();
    // From the button's centre, whatever corner its pivot sits at.
    const Vec2 pivot = button->pivot();
    // A pivot of 0.5 adds nothing. With pivot 0, width 200 and scale 1 the centre lies 100 further
    // along the button's own x axis; the rotation turns that offset into world directions.
    const Vec3 centre = at->position() + at->rotation() * Vec3{(0.5f - pivot.x) * button->width() * scale.x,
                                                               (0.5f - pivot.y) * button->height() * scale.y, 0};
    auto place = [&](bool right) {
        Vec3 p = centre;
        // The shift runs along the world's x axis, and the scale turns the button's units into
        // world units.
        p.x += right ? units * scale.x : -units * scale.x;
        return p;
    };
    // An arrow that would stand off the canvas (a button at its edge) goes to the
    // button's other side, turned to face it.
    if (!OnCanvas(at, place(needRotate))) needRotate = !needRotate;
    // The side is switched once at most; the other side is used without a second test.
    const Vec3 position = place(needRotate);
    arrow->transform()->SetPositionAndRotation(position, Turned(at->rotation(), needRotate));
}

// The arrow is made transparent and its animation switched off, but the object stays, because
// SetArrowPosition shows the same one again.
void TutorialManager::HideArrow() {
    WidgetGroup* arrow = tutorialArrow.Get();
    if (!arrow) return;
    arrow->SetAlpha(0);
    Animate(arrow->gameObject(), false);
}

// Placed like the arrow of stage 12: two button widths to the left, or to the right if the left is
// off the canvas.
void TutorialManager::ShowMedicArrow() { SetArrowPosition(medicButton, false, 1, 0); }

void TutorialManager::ShowArrowItem(const std::string& path, const std::string& buttonName, bool needRotate,
                                    int child) {
    // A newer arrow replaces one that is still waiting for its moment.
    StopCoroutine(arrowItem_);
    // The handle is kept so that a newer call or HideArrowItem can cancel the wait.
    arrowItem_ = StartCoroutine(ArrowItemAfter(path, buttonName, needRotate, child));
}

// The strings are taken by value because the coroutine outlives the call that starts it;
// references to the caller's temporaries would dangle after the wait.
Routine TutorialManager::ArrowItemAfter(std::string path, std::string buttonName, bool needRotate, int child) {
    // The list is looked up only after the wait, so a window opened or rows created in the
    // meantime are found.
    co_await WaitForSeconds{kArrowItemDelay};
    Transform* list = FindPath(path);
    // An index outside the list gives no item, and the coroutine then ends without placing an
    // arrow.
    Transform* item = list && child >= 0 && child < list->childCount() ? list->GetChild(child) : nullptr;
    Transform* buttonTransform = nullptr;
    // Only direct children of the item are searched; if several share the name, the last one is
    // used.
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->GetChild(i)->gameObject()->name == buttonName) buttonTransform = item->GetChild(i);
    RectTransform* button = buttonTransform ? buttonTransform->gameObject()->GetComponent<RectTransform>() : nullptr;
    GameObject* original = tutorialArrowObject.Get();
    if (!button || !original) co_return;  // the stage still goes on by its own event
    // A button 200 wide gives 150. The position set below is the negated offset, so a plain arrow
    // sits at x -150, left of the button's origin, and a turned one at 150 on the right.
    float offset = button->width() * 0.5f + 50;
    if (needRotate) offset = -offset;
    // As a child of the button the copy moves along with it, for instance when the list scrolls.
    GameObject* arrow = Instantiate(*original, buttonTransform);
    // Activated explicitly, so the template itself can stay inactive in the scene.
    arrow->SetActive(true);
    arrow->transform()->SetRotation(Turned(buttonTransform->rotation(), needRotate));
    // The anchors are set before the local position, so that the position has the last word on
    // where the arrow stands.
    if (RectTransform* r = arrow->GetComponent<RectTransform>()) r->SetAnchors(Vec2{0, 0.5f}, Vec2{0, 0.5f});
    arrow->transform()->SetLocalPosition(Vec3{-offset, 0, 0});
    Fade(arrow, 1);
    Animate(arrow, true);
    // The one reference through which HideArrowItem can remove the copy, so that method should run
    // before another item arrow is placed.
    newArrow = arrow;
}

void TutorialManager::HideArrowItem() {
    StopCoroutine(arrowItem_);  // an arrow not placed yet is not placed any more
    GameObject* arrow = newArrow.Get();
    if (!arrow) return;
    Fade(arrow, 0);
    Animate(arrow, false);
    // The copy is already faded out and is destroyed after a delay of 1. The reference is cleared
    // at once, so a second call finds nothing to do.
    Destroy(arrow, 1);
    newArrow = nullptr;
}

// --- the pieces of a stage -------------------------------------------------------------------

void TutorialManager::Window(const std::string& text, float delay) {
    // Without a GUI manager this and the helpers below do nothing, so the stages still advance.
    if (GUIManager* gui = guiManager.Get()) gui->ShowTutorialWindow(text, delay);
}

void TutorialManager::Task(const std::string& text) {
    if (GUIManager* gui = guiManager.Get()) gui->ShowTutorialTask(text);
}

void TutorialManager::HideTask() {
    if (GUIManager* gui = guiManager.Get()) gui->HideTutorialTask();
}

void TutorialManager::HideWindow() {
    if (GUIManager* gui = guiManager.Get()) gui->HideTutorialWindow();
}

void TutorialManager::Controls(bool on) {
    if (GUIManager* gui = guiManager.Get()) gui->SwitchControl(on);
}

void TutorialManager::Marker(Transform* target) {
    // A place left unset in the scene simply gets no marker, and the stage goes on.
    if (OffScreenIndicator* markers = offScreenArrow.Get(); markers && target)
        markers->AddIndicator(target, kMarkerKind);
}

void TutorialManager::DropMarker(Transform* target) {
    // Markers are found by their target, so this needs the same transform that was given to
    // Marker.
    if (OffScreenIndicator* markers = offScreenArrow.Get(); markers && target) markers->RemoveIndicator(target);
}

// The registered names are plain strings: renaming a C++ member leaves them as they are, and
// anything that refers to a member by its registered name depends on the string.
EMBERLINE_REGISTER(TutorialManager, platform::Behaviour) {
    t.Field("tutorialArrow", &TutorialManager::tutorialArrow)
        .Field("tutorialArrowObject", &TutorialManager::tutorialArrowObject)
        .Field("nailButton", &TutorialManager::nailButton)
        .Field("shopButton", &TutorialManager::shopButton)
        .Field("closeShopButton", &TutorialManager::closeShopButton)
        .Field("medicButton", &TutorialManager::medicButton)
        .Field("tutorialDoor", &TutorialManager::tutorialDoor)
        .Field("tutorialDoorBase", &TutorialManager::tutorialDoorBase)
        .Field("tutorialWeaponShop", &TutorialManager::tutorialWeaponShop)
        .Field("tutorialPortal", &TutorialManager::tutorialPortal)
        .Field("isTutorial", &TutorialManager::isTutorial)
        .Field("isSecretTutorial", &TutorialManager::isSecretTutorial)
        .Field("isPlankTutorial", &TutorialManager::isPlankTutorial)
        .Field("isCarTutorial", &TutorialManager::isCarTutorial)
        .Field("tutorialStageSwitch", &TutorialManager::tutorialStageSwitch)
        .Field("tutorialStage", &TutorialManager::tutorialStage)
        .Field("secretTutorialStage", &TutorialManager::secretTutorialStage)
        .Field("plankTutorialStage", &TutorialManager::plankTutorialStage)
        .Field("carTutorialStage", &TutorialManager::carTutorialStage)
        .Field("newArrow", &TutorialManager::newArrow)
        .Field("gameManager", &TutorialManager::gameManager)
        .Field("guiManager", &TutorialManager::guiManager)
        .Field("adManager", &TutorialManager::adManager)
        .Field("offScreenArrow", &TutorialManager::offScreenArrow)
        .Property("IsTutorial", &TutorialManager::IsTutorial)
        .Property("IsSecretTutorial", &TutorialManager::IsSecretTutorial)
        .Property("IsPlankTutorial", &TutorialManager::IsPlankTutorial)
        .Property("IsCarTutorial", &TutorialManager::IsCarTutorial)
        .Property("TutorialStage", &TutorialManager::TutorialStage)
        .Property("SecretTutorialStage", &TutorialManager::SecretTutorialStage)
        .Property("PlankTutorialStage", &TutorialManager::PlankTutorialStage)
        .Property("CarTutorialStage", &TutorialManager::CarTutorialStage)
        .Method("StartTutorial", &TutorialManager::StartTutorial)
        .Method("NextTutorialStage", &TutorialManager::NextTutorialStage)
        .Method("FinishTutorial", &TutorialManager::FinishTutorial)
        .Method("StartCarTutorial", &TutorialManager::StartCarTutorial)
        .Method("NextCarTutorialStage", &TutorialManager::NextCarTutorialStage)
        .Method("FinishCarTutorial", &TutorialManager::FinishCarTutorial)
        .Method("StartSecretTutorial", &TutorialManager::StartSecretTutorial)
        .Method("NextSecretTutorialStage", &TutorialManager::NextSecretTutorialStage)
        .Method("FinishSecretTutorial", &TutorialManager::FinishSecretTutorial)
        .Method("StartPlankTutorial", &TutorialManager::StartPlankTutorial)
        .Method("NextPlankTutorialStage", &TutorialManager::NextPlankTutorialStage)
        .Method("FinishPlankTutorial", &TutorialManager::FinishPlankTutorial)
        .Method("SetArrowPosition", &TutorialManager::SetArrowPosition)
        .Method("HideArrow", &TutorialManager::HideArrow)
        .Method("ShowMedicArrow", &TutorialManager::ShowMedicArrow)
        .Method("ShowArrowItem", &TutorialManager::ShowArrowItem)
        .Method("HideArrowItem", &TutorialManager::HideArrowItem);
}

}  // namespace game
