/*
 * Copies the row template once for each weapon and skin pair and writes the pair of indexes into
 * the copy, so that each row knows which skin it stands for. Start builds the whole list, while
 * OnEnable only looks up the gameplay manager again.
 */
#include "combat/GUISkinsShop.h"

#include "combat/GUISkinsCollector.h"
#include "combat/SkinManager.h"
#include "core/GameplayManager.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

void GUISkinsShop::OnEnable() { gameManager = FindObjectOfType<GameplayManager>(); }

void GUISkinsShop::Start() {
    skinManager = FindObjectOfType<SkinManager>();
    SkinManager* skins = skinManager.Get();
    GameObject* templ = skinItem.Get();
    Transform* rows = content.Get();
    if (!skins || !templ || !rows) return;
    for (size_t w = 0; w < skins->weaponSkins.size(); ++w) {
        for (size_t s = 0; s < skins->weaponSkins[w].skins.size(); ++s) {
            GameObject* row = Instantiate(*templ, rows);
            if (!row) continue;
            if (auto* collector = row->GetComponent<GUISkinsCollector>()) {
                // Weapons with two skins and one skin give rows (0,0), (0,1) and (1,0).
                collector->weaponIndex = static_cast<int>(w);
                collector->skinIndex = static_cast<int>(s);
            }
            // A copy that is still inactive is switched on last, once its indexes are in place.
            if (!row->activeSelf()) row->SetActive(true);
        }
    }
}

EMBERLINE_REGISTER(GUISkinsShop, platform::Behaviour) {
    t.Field("content", &GUISkinsShop::content)
        .Field("skinItem", &GUISkinsShop::skinItem)
        .Field("skinManager", &GUISkinsShop::skinManager)
        .Field("gameManager", &GUISkinsShop::gameManager);
}

}  // namespace game
