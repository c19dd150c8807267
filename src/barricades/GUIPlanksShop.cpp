/*
 * Builds the shop's rows once, in Start, from the kinds PlankManager lists. Each copy of the
 * template receives its list index as plankID, and from there GUIPlanksCollector fills and runs
 * the row by itself.
 */
#include "barricades/GUIPlanksShop.h"

#include "barricades/GUIPlanksCollector.h"
#include "barricades/PlankManager.h"
#include "core/GameplayManager.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

#include <string>

using namespace platform;

namespace game {

void GUIPlanksShop::OnEnable() { gameManager = FindObjectOfType<GameplayManager>(); }

void GUIPlanksShop::Start() {
    plankManager = FindObjectOfType<PlankManager>();
    const PlankManager* manager = plankManager.Get();
    const GameObject* row = plankItem.Get();
    RectTransform* list = content.Get();
    // Checked before anything is destroyed, so a missing manager, template or container leaves the
    // old contents in place.
    if (!manager || !row || !list) return;
    // Rebuilt, never patched: whatever the container holds goes first.
    for (Transform* child : list->transform()->children()) Destroy(child->gameObject());
    for (size_t i = 0; i < manager->planks.size(); ++i) {
        GameObject* copy = Instantiate(*row, Vec3{}, Quat::Identity(), list->transform());
        if (!copy) continue;
        // Has to be set before the row's own Start, which picks its texts and tap handlers by this
        // id.
        if (auto* collector = copy->GetComponent<GUIPlanksCollector>()) collector->plankID = static_cast<int>(i);
        // The suffix is the kind's index: the third copy of a template named Row is Row_2.
        copy->name = row->name + "_" + std::to_string(i);
        if (!copy->activeSelf()) copy->SetActive(true);
    }
}

EMBERLINE_REGISTER(GUIPlanksShop, platform::Behaviour) {
    t.Field("content", &GUIPlanksShop::content)
        .Field("plankItem", &GUIPlanksShop::plankItem)
        .Field("plankManager", &GUIPlanksShop::plankManager)
        .Field("gameManager", &GUIPlanksShop::gameManager);
}

}  // namespace game
