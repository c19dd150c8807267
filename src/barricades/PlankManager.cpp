#include "barricades/PlankManager.h"

#include "core/BalanceSettings.h"
#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "localization/MultiLanguages.h"
#include "platform/core/Find.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

namespace {
constexpr int kNamedKinds = 5;  // PLANK_0 … PLANK_4
std::string OwnedKey(int id) { return keys::PlankIsBuying + std::to_string(id); }
}  // namespace

std::string PlankManager::NameKey(int id) { return "PLANK_" + std::to_string(id >= 0 && id < kNamedKinds ? id : 0); }

// At creation, so the places and the shop rows find the kinds filled in.
void PlankManager::Awake() {
    gameManager = FindObjectOfType<GameplayManager>();
    currentPlankID = GameStore::PlainInt(keys::CurrentPlankID, 0);
    GameStore::SetBool(OwnedKey(0), true);
    PlankInventoryUpdate();
}

void PlankManager::PlankInventoryUpdate() {
    for (size_t i = 0; i < planks.size(); ++i) {
        const int id = static_cast<int>(i);
        const std::string* text = MultiLanguages::Text(NameKey(id));
        planks[i].name = text ? *text : std::string();
        planks[i].price = BalanceSettings::GetPlanksSettings(id, 1);
        planks[i].isBuying = GameStore::PlainBool(OwnedKey(id));
    }
}

Ref<GameObject> PlankManager::GetCurrentPlank() {
    currentPlankID = GameStore::PlainInt(keys::CurrentPlankID, 0);
    // A stored choice outside the list (a store from another version) nails the starter kind.
    const int id = IsKind(currentPlankID) ? currentPlankID : 0;
    return planks.empty() ? Ref<GameObject>() : planks[static_cast<size_t>(id)].plankTemplate;
}

void PlankManager::BuyPlank(int id) {
    if (!IsKind(id)) return;
    Planks& kind = planks[static_cast<size_t>(id)];
    if (!kind.isBuying) {
        // The buy button is only active with enough money; a call from
        // elsewhere gets the same check instead of a debt.
        GameplayManager* gm = gameManager.Get();
        if (!gm || gm->playerMoney < kind.price) return;
        gm->RemoveMoney(kind.price);
        GameStore::SetBool(OwnedKey(id), true);
        kind.isBuying = true;
    }
    SetCurrentPlank(id);
}

void PlankManager::SetCurrentPlank(int id) {
    GameStore::SetInt(keys::CurrentPlankID, id);
    currentPlankID = id;
}

EMBERLINE_REGISTER(PlankManager, platform::Behaviour) {
    t.Field("currentPlankID", &PlankManager::currentPlankID)
        .Field("planks", &PlankManager::planks)
        .Field("gameManager", &PlankManager::gameManager)
        .Method("GetCurrentPlank", &PlankManager::GetCurrentPlank)
        .Method("BuyPlank", &PlankManager::BuyPlank)
        .Method("SetCurrentPlank", &PlankManager::SetCurrentPlank)
        .Method("PlankInventoryUpdate", &PlankManager::PlankInventoryUpdate);
}

}  // namespace game
