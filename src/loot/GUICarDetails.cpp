/*
 * Fills the car-parts window from CarManager's part list and lets the player install what is
 * complete. OnEnable looks up the CarManager and calls Rebuild, which replaces the rows and sets
 * the button's state. Start writes the labels and wires the button: a click installs through
 * CarManager and then rebuilds, so the rows of the installed parts disappear.
 */
#include "loot/GUICarDetails.h"

#include "localization/MultiLanguages.h"
#include "loot/CarManager.h"
#include "loot/GUIDetailItemCollector.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/OrloSdk.h"

using namespace platform;

namespace game {

void GUICarDetails::Start() {
    if (Text* header = headerText.Get()) header->text = MultiLanguages::STAGE() + " 1";
    if (Transform* close = transform()->Find("CarDetailsClose/CarCloseText"))
        if (Text* label = close->gameObject()->GetComponent<Text>()) label->text = MultiLanguages::CLOSE();
    if (Button* button = instalButton.Get()) {
        if (Text* label = button->gameObject()->GetComponentInChildren<Text>(true))
            label->text = MultiLanguages::INSTALL();
        button->onClick.RemoveAllListeners();
        // The listener holds a Ref instead of a raw this, so a click that comes after the window
        // is gone finds null and returns.
        Ref<GUICarDetails> self = this;
        button->onClick.AddListener([self] {
            GUICarDetails* window = self.Get();
            if (!window) return;
            if (CarManager* car = window->carManager.Get()) car->ShowCarPart();
            window->Rebuild();
            Orlo::Sdk::clickBtnToAd();
        });
    }
}

void GUICarDetails::OnEnable() {
    carManager = FindObjectOfType<CarManager>();
    Rebuild();
}

void GUICarDetails::Rebuild() {
    Transform* rows = content.Get();
    if (!rows) return;
    // Destroyed objects leave only at the frame's end, so the old rows can be walked here and
    // exist beside the new ones until then.
    for (Transform* row : rows->children()) Destroy(row->gameObject());
    CarManager* car = carManager.Get();
    if (!car) return;
    bool installable = false;
    for (size_t i = 0; i < car->carDetails.size(); ++i) {
        const CarManager::CarDetails& part = car->carDetails[i];
        if (part.isShown) continue;
        // Noted before the template check, so the button's state is right even when no row can be
        // made.
        installable = installable || part.isCollected;
        GameObject* templ = detailItem.Get();
        if (!templ) continue;
        GameObject* row = Instantiate(*templ, Vec3{}, Quat{}, rows);
        if (!row) continue;
        // The index goes in before the row is switched on, because the row's OnEnable already
        // reads it.
        if (auto* collector = row->GetComponent<GUIDetailItemCollector>()) collector->detailIndex = static_cast<int>(i);
        if (!row->activeSelf()) row->SetActive(true);
    }
    if (Button* button = instalButton.Get()) button->interactable = installable;
}

EMBERLINE_REGISTER(GUICarDetails, platform::Behaviour) {
    t.Field("headerText", &GUICarDetails::headerText)
        .Field("instalButton", &GUICarDetails::instalButton)
        .Field("content", &GUICarDetails::content)
        .Field("detailItem", &GUICarDetails::detailItem)
        .Field("carManager", &GUICarDetails::carManager)
        .Method("Rebuild", &GUICarDetails::Rebuild);
}

}  // namespace game
