/*
 * Fills one map tile from the level at levelIndex and keeps its buttons in step with the game
 * state. OnEnable finds the managers and refreshes, so reopening the map shows current progress;
 * Start writes the texts that stay fixed and wires the clicks. Refresh redraws what a purchase or
 * collected car parts can change, and LateUpdate watches the player's money. Buy and Enter pass
 * the work on to GameplayManager and LoadLevel. levelIndex has to be set before the tile becomes
 * active, because the lookups all go through it.
 */
#include "core/GUILevelItemCollector.h"

#include "core/GameplayManager.h"
#include "core/LevelPicture.h"
#include "core/LoadLevel.h"
#include "core/TutorialHooks.h"
#include "items/ItemNames.h"
#include "localization/MultiLanguages.h"
#include "loot/CarManager.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/OrloSdk.h"
#include "ui/GUIManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

namespace {
// Accepts null, so a tile with some widgets left unassigned still refreshes the rest.
void Show(Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

// The references are looked up anew on each enable. If the LoadLevelShop object is not found,
// loadLevel keeps its earlier value.
void GUILevelItemCollector::OnEnable() {
    gameManager = FindObjectOfType<GameplayManager>();
    guiManager = FindObjectOfType<GUIManager>();
    carManager = FindObjectOfType<CarManager>();
    tutorialManager_ = tutorial::Find();
    if (GameObject* o = GameObject::Find("/LoadLevels/LoadLevelShop")) loadLevel = o->GetComponent<LoadLevel>();
    Refresh();
}

// An index outside the level table, or no GameplayManager, reads as closed, so the tile then shows
// its lock and buy button.
bool GUILevelItemCollector::IsOpen() const {
    const GameplayManager* gm = gameManager.Get();
    return gm && levelIndex >= 0 && static_cast<size_t>(levelIndex) < gm->levels.size() &&
           gm->levels[static_cast<size_t>(levelIndex)].isOpen;
}

void GUILevelItemCollector::Start() {
    transform()->SetLocalScale({1, 1, 1});
    const GameplayManager* gm = gameManager.Get();
    if (gm && levelIndex >= 0 && static_cast<size_t>(levelIndex) < gm->levels.size()) {
        const Levels& l = gm->levels[static_cast<size_t>(levelIndex)];
        ShowLevelPicture(levelImage.Get(), l.levelImage);
        if (Text* t = levelNameText.Get()) t->text = ShownLevelName(l.levelName);
        if (Text* t = priceText.Get()) t->text = "$" + std::to_string(l.levelCost);
        if (Text* t = levelNumberText.Get()) t->text = std::to_string(l.serialNumber);
        if (Text* t = enterText.Get()) t->text = MultiLanguages::ENTER();
        const int serial = l.serialNumber;
        // Groups of five share a badge: serial 5 gives 0, serial 6 gives 1, and 0 or 16 gives -1,
        // which leaves the image as it is.
        const int badge = serial >= 1 && serial <= 5     ? 0
                          : serial >= 6 && serial <= 10  ? 1
                          : serial >= 11 && serial <= 15 ? 2
                                                         : -1;
        // The list may hold fewer than three badges; a missing entry also leaves the image
        // unchanged.
        if (badge >= 0 && static_cast<size_t>(badge) < complexity.size())
            if (Image* i = complexityImage.Get()) i->sprite = complexity[static_cast<size_t>(badge)];
    }
    // Repeated after the picture is set, since the tint depends on whether levelImage has a
    // sprite.
    Refresh();
    // The click handlers hold a Ref instead of a raw this and look the tile up on each click, so a
    // click after the tile is gone does nothing.
    Ref<GUILevelItemCollector> self(this);
    if (Button* b = buyButton.Get()) {
        // Clearing first leaves exactly one handler on the button, so one click cannot buy twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (GUILevelItemCollector* tile = self.Get()) tile->Buy();
        });
    }
    if (Button* b = enterButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (GUILevelItemCollector* tile = self.Get()) tile->Enter();
        });
    }
}

// Works from current state alone and may be called at any time. The enter button is the opposite
// of the buy button and lock, so exactly one of the two buttons is switched on.
void GUILevelItemCollector::Refresh() {
    const GameplayManager* gm = gameManager.Get();
    if (gm) ShowCarPart(gm->GetSerialNumberOfLevel(levelIndex));
    const bool open = IsOpen();
    Show(enterButton.Get(), open);
    Show(buyButton.Get(), !open);
    Show(lockImage.Get(), !open);
    if (Image* i = levelImage.Get()) {
        Color c = i->color;
        // A flat picture keeps its hue; only the tint's strength and alpha change.
        c.a = open ? 1.0f : 0.5f;
        // With a sprite the whole colour is replaced: full white when open, 0.9 grey at half alpha
        // when closed. Without one, just the alpha set above changes.
        if (!i->sprite.empty()) c = open ? Color{1, 1, 1, 1} : Color{0.9f, 0.9f, 0.9f, 0.5f};
        i->color = c;
    }
}

// Car part s of the level with serial number s: serials 1 … 4 have one.
void GUILevelItemCollector::ShowCarPart(int serial) {
    // Retries the lookup when OnEnable found no CarManager, for instance because it was not there
    // yet.
    if (!carManager) carManager = FindObjectOfType<CarManager>();
    const CarManager* cars = carManager.Get();
    // The serial indexes carDetails directly, with no minus one: serial 3 reads entry 3. The size
    // test covers a shorter table.
    const bool hasPart = cars && serial >= 0 && serial <= 4 && static_cast<size_t>(serial) < cars->carDetails.size();
    // Both branches set all four widgets, so nothing from an earlier refresh stays visible when
    // the state changes.
    if (!hasPart) {
        Show(iconImage.Get(), false);
        Show(countText.Get(), false);
        Show(doneImage.Get(), false);
        Show(noDetails.Get(), true);
        if (Text* t = noDetails.Get()) t->text = MultiLanguages::NO_CAR_PART();
        return;
    }
    const CarManager::CarDetails& part = cars->carDetails[static_cast<size_t>(serial)];
    Show(noDetails.Get(), false);
    Show(iconImage.Get(), true);
    if (Image* i = iconImage.Get()) i->sprite = part.detailsIcon;
    Show(doneImage.Get(), part.isCollected);
    Show(countText.Get(), !part.isCollected);
    // A part with 2 of 5 pieces shows "2/5"; once it is collected the done mark takes the place of
    // the count.
    if (Text* t = countText.Get(); t && !part.isCollected)
        t->text = std::to_string(part.detailsCollected) + "/" + std::to_string(part.detailsCount);
}

// Money can change while the map is open, so affordability is checked every frame. Having exactly
// the price is enough, and a running tutorial blocks buying whatever the player has.
void GUILevelItemCollector::LateUpdate() {
    const GameplayManager* gm = gameManager.Get();
    if (Button* b = buyButton.Get()) {
        const bool affordable = gm && levelIndex >= 0 && static_cast<size_t>(levelIndex) < gm->levels.size() &&
                                gm->playerMoney >= gm->levels[static_cast<size_t>(levelIndex)].levelCost;
        const bool value = affordable && !tutorial::Running(tutorialManager_);
        // Written only on a change, so the button is left alone on frames where nothing differs.
        if (b->interactable != value) b->interactable = value;
    }
}

// BuyLevel's outcome is not read here; Refresh asks IsOpen again, so the tile turns to its enter
// button only if the level is now open.
void GUILevelItemCollector::Buy() {
    if (GameplayManager* gm = gameManager.Get()) gm->BuyLevel(levelIndex);
    Refresh();
}

// Tests the level itself instead of trusting the button, because Enter can also be called by its
// registered name.
void GUILevelItemCollector::Enter() {
    if (!IsOpen()) return;  // only an open level has an enter button
    if (GUIManager* gui = guiManager.Get()) gui->DisablePanel(gui->levelMapWindow, false);
    Orlo::Sdk::clickBtnToAd();
    if (LoadLevel* way = loadLevel.Get()) {
        // The target has to be set before loading starts, or StartLoading would run with whatever
        // index was there before.
        way->SetLevelIndex(levelIndex);
        way->StartLoading();
    }
}

// isOpen is registered as a property computed by IsOpen on each read, so there is no stored flag
// to keep in step.
EMBERLINE_REGISTER(GUILevelItemCollector, platform::Behaviour) {
    t.Field("levelIndex", &GUILevelItemCollector::levelIndex)
        .Field("levelImage", &GUILevelItemCollector::levelImage)
        .Field("lockImage", &GUILevelItemCollector::lockImage)
        .Field("complexityImage", &GUILevelItemCollector::complexityImage)
        .Field("complexity", &GUILevelItemCollector::complexity)
        .Field("levelNameText", &GUILevelItemCollector::levelNameText)
        .Field("levelNumberText", &GUILevelItemCollector::levelNumberText)
        .Field("priceText", &GUILevelItemCollector::priceText)
        .Field("enterText", &GUILevelItemCollector::enterText)
        .Field("enterButton", &GUILevelItemCollector::enterButton)
        .Field("buyButton", &GUILevelItemCollector::buyButton)
        .Field("iconImage", &GUILevelItemCollector::iconImage)
        .Field("countText", &GUILevelItemCollector::countText)
        .Field("doneImage", &GUILevelItemCollector::doneImage)
        .Field("noDetails", &GUILevelItemCollector::noDetails)
        .Field("loadLevel", &GUILevelItemCollector::loadLevel)
        .Field("gameManager", &GUILevelItemCollector::gameManager)
        .Field("guiManager", &GUILevelItemCollector::guiManager)
        .Field("carManager", &GUILevelItemCollector::carManager)
        .Property("isOpen", &GUILevelItemCollector::IsOpen)
        .Method("Refresh", &GUILevelItemCollector::Refresh)
        .Method("Buy", &GUILevelItemCollector::Buy)
        .Method("Enter", &GUILevelItemCollector::Enter);
}

}  // namespace game
