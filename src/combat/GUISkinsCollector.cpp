/*
 * Fills one skin's entry in the list and keeps it current. Start writes the parts that stay fixed
 * and wires the button, while LateUpdate looks the skin up again each frame and refreshes the part
 * count, caption and button state. Both find the skin by weaponIndex and skinIndex, which must be
 * set before Start.
 */
#include "combat/GUISkinsCollector.h"

#include "combat/SkinManager.h"
#include "localization/MultiLanguages.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace game {

void GUISkinsCollector::Start() {
    skinManager = FindObjectOfType<SkinManager>();
    transform()->SetLocalScale({1, 1, 1});
    SkinManager* skins = skinManager.Get();
    const SkinManager::Skin* skin = skins ? skins->Find(weaponIndex, skinIndex) : nullptr;
    // With no such skin the entry keeps its template texts and the button gets no listener.
    if (!skin) return;
    if (Image* icon = iconImage.Get()) icon->sprite = skin->image;
    if (Text* name = nameText.Get()) name->text = SkinManager::DisplayName(*skin);
    ShowParts(skin->collectDetails, skin->priceCollect);
    if (Text* damage = damageText.Get()) damage->text = SkinManager::DamageText(skin->damageMultiplicator);
    if (Button* use = useButton.Get()) {
        // The listener holds its own copies of the reference and indices rather than this entry,
        // so it does not depend on the entry's lifetime.
        Ref<SkinManager> manager = skinManager;
        const int w = weaponIndex, s = skinIndex;
        use->onClick.AddListener([manager, w, s] {
            if (SkinManager* m = manager.Get()) m->UseSkin(w, s);
        });
    }
}

void GUISkinsCollector::ShowParts(int collected, int needed) {
    // Remembers the count on display, so LateUpdate rebuilds the text only when it changes; 3
    // parts of 10 end the line with "3 / 10".
    shownParts_ = collected;
    if (Text* price = priceText.Get())
        price->text = MultiLanguages::SKIN_PARTS() + " " + std::to_string(collected) + " / " + std::to_string(needed);
}

void GUISkinsCollector::LateUpdate() {
    SkinManager* skins = skinManager.Get();
    const SkinManager::Skin* skin = skins ? skins->Find(weaponIndex, skinIndex) : nullptr;
    if (!skin) return;
    if (skin->collectDetails != shownParts_) ShowParts(skin->collectDetails, skin->priceCollect);
    Button* use = useButton.Get();
    Text* caption = buttonText.Get();
    const std::string& label = skin->isCollected ? MultiLanguages::SKIN_USE() : MultiLanguages::SKIN_UPGRADE();
    // Clickable only for a collected skin that is not in use; an uncollected one shows the upgrade
    // caption on a disabled button.
    if (use) use->interactable = skin->isCollected && !skin->isUsed;
    if (caption && caption->text != label) caption->text = label;
}

EMBERLINE_REGISTER(GUISkinsCollector, platform::Behaviour) {
    t.Field("iconImage", &GUISkinsCollector::iconImage)
        .Field("nameText", &GUISkinsCollector::nameText)
        .Field("useButton", &GUISkinsCollector::useButton)
        .Field("priceText", &GUISkinsCollector::priceText)
        .Field("damageText", &GUISkinsCollector::damageText)
        .Field("buttonText", &GUISkinsCollector::buttonText)
        .Field("weaponIndex", &GUISkinsCollector::weaponIndex)
        .Field("skinIndex", &GUISkinsCollector::skinIndex)
        .Field("skinManager", &GUISkinsCollector::skinManager);
}

}  // namespace game
