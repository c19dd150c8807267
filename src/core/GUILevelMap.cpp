/*
 * Builds the row of level tiles once and shows an interstitial through the Orlo SDK while the map
 * is enabled. Start sorts the levels by serial number, then copies the template for each one that
 * has a place, handing the tile its level index. After that the tiles look after themselves;
 * TileLevels reads the result back from the scene.
 */
#include "core/GUILevelMap.h"

#include "core/GUILevelItemCollector.h"
#include "core/GameplayManager.h"
#include "items/ShopRows.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "services/OrloSdk.h"
#include "ui/GUIManager.h"

using namespace platform;

namespace game {

void GUILevelMap::OnEnable() {
    gameManager = FindObjectOfType<GameplayManager>();
    Orlo::Sdk::showInter();
}

void GUILevelMap::OnDisable() { Orlo::Sdk::hideInter(); }

void GUILevelMap::Start() {
    guiManager = FindObjectOfType<GUIManager>();
    const GameplayManager* gm = gameManager.Get();
    GameObject* tpl = levelItem.Get();
    // Without the level table or the template the map stays empty; Start does not try again.
    if (!gm || !tpl) return;
    // Serial number -> level index. Serial numbers must be 0 … n − 1, each once;
    // a table that breaks the rule is reported and its stray rows left off the map.
    const int n = static_cast<int>(gm->levels.size());
    std::vector<int> bySerial(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const int serial = gm->levels[static_cast<size_t>(i)].serialNumber;
        // The range tests come first because serial is then used as an index. With serials 0, 2, 2
        // the second 2 is dropped and slot 1 stays at -1.
        if (serial < 0 || serial >= n || bySerial[static_cast<size_t>(serial)] != -1) {
            Log::WarningOnce("levelmap-serial",
                             "level " + std::to_string(i) + " has a serial number the map cannot place");
            continue;
        }
        bySerial[static_cast<size_t>(serial)] = i;
    }
    // Starts at 1, so the level with serial 0 gets no tile.
    for (int serial = 1; serial < n; ++serial) {
        const int index = bySerial[static_cast<size_t>(serial)];
        if (index < 0) continue;
        GameObject* tile = rows::Copy(*tpl, content.Get());
        // The index is set before SetActive, so it is in place when the tile is switched on.
        if (auto* c = tile->GetComponent<GUILevelItemCollector>()) c->levelIndex = index;
        tile->SetActive(true);
    }
}

// Reads the children of content in order and skips those without a tile component, so the list
// reflects what is really on the map.
std::vector<int> GUILevelMap::TileLevels() const {
    std::vector<int> out;
    if (GameObject* parent = content.Get())
        for (Transform* child : parent->transform()->children())
            if (auto* c = child->gameObject()->GetComponent<GUILevelItemCollector>()) out.push_back(c->levelIndex);
    return out;
}

EMBERLINE_REGISTER(GUILevelMap, platform::Behaviour) {
    t.Field("content", &GUILevelMap::content)
        .Field("levelItem", &GUILevelMap::levelItem)
        .Field("gameManager", &GUILevelMap::gameManager)
        .Field("guiManager", &GUILevelMap::guiManager)
        .Property("tileLevels", &GUILevelMap::TileLevels);
}

}  // namespace game
