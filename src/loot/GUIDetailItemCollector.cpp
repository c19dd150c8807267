/*
 * Shows one car part, picked by detailIndex, in a row of the window. OnEnable finds the CarManager
 * that the other methods read through carManager; Start fills in the name and icon, which stay
 * fixed, and Refresh writes what changes with progress.
 */
#include "loot/GUIDetailItemCollector.h"

#include <algorithm>

#include "localization/MultiLanguages.h"
#include "loot/CarManager.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace game {

namespace {
// A part with a higher index keeps the name text its template came with.
constexpr int kNamedParts = 5;  // CAR_DETAIL_0 … CAR_DETAIL_4
}

void GUIDetailItemCollector::Start() {
    transform()->SetLocalScale({1, 1, 1});
    if (Text* name = nameText.Get(); name && detailIndex >= 0 && detailIndex < kNamedParts)
        if (const std::string* t = MultiLanguages::Text("CAR_DETAIL_" + std::to_string(detailIndex))) name->text = *t;
    CarManager* car = carManager.Get();
    // A negative detailIndex turns into a huge size_t here, so this one comparison rejects both
    // ends of the range.
    if (Image* icon = iconImage.Get(); icon && car && static_cast<size_t>(detailIndex) < car->carDetails.size())
        icon->sprite = car->carDetails[static_cast<size_t>(detailIndex)].detailsIcon;
    // Repeats the refresh of OnEnable, which may have run before the list had set detailIndex.
    Refresh();
}

void GUIDetailItemCollector::OnEnable() {
    carManager = FindObjectOfType<CarManager>();
    Refresh();
}

void GUIDetailItemCollector::Refresh() {
    CarManager* car = carManager.Get();
    // Without a manager or a matching part the row keeps what it showed before.
    if (!car || detailIndex < 0 || static_cast<size_t>(detailIndex) >= car->carDetails.size()) return;
    const CarManager::CarDetails& part = car->carDetails[static_cast<size_t>(detailIndex)];
    // The collected number is capped at the needed one: 6 pieces of 5 read "5/5".
    if (Text* count = countText.Get())
        count->text = std::to_string(std::min(part.detailsCollected, part.detailsCount)) + "/" +
                      std::to_string(part.detailsCount);
    // The look follows the isCollected flag and not the two counts.
    if (Image* bg = background.Get()) bg->sprite = part.isCollected ? doneBackground : normalBackground;
    if (Image* done = doneImage.Get()) done->SetEnabled(part.isCollected);
}

EMBERLINE_REGISTER(GUIDetailItemCollector, platform::Behaviour) {
    t.Field("iconImage", &GUIDetailItemCollector::iconImage)
        .Field("nameText", &GUIDetailItemCollector::nameText)
        .Field("countText", &GUIDetailItemCollector::countText)
        .Field("doneImage", &GUIDetailItemCollector::doneImage)
        .Field("background", &GUIDetailItemCollector::background)
        .Field("normalBackground", &GUIDetailItemCollector::normalBackground)
        .Field("doneBackground", &GUIDetailItemCollector::doneBackground)
        .Field("detailIndex", &GUIDetailItemCollector::detailIndex)
        .Field("carManager", &GUIDetailItemCollector::carManager)
        .Method("Refresh", &GUIDetailItemCollector::Refresh);
}

}  // namespace game
