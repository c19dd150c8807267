#include "barricades/PlankDamage.h"

#include <algorithm>
#include <string>

#include "barricades/PlankPlace.h"
#include "combat/EffectSpawner.h"
#include "core/BalanceSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

namespace {
std::vector<Ref<PlankDamage>>& Registry() {
    // Room for every slot of every level: nailing never grows the list.
    static std::vector<Ref<PlankDamage>> planks = [] {
        std::vector<Ref<PlankDamage>> v;
        v.reserve(512);
        return v;
    }();
    return planks;
}

}  // namespace

const std::vector<Ref<PlankDamage>>& PlankDamage::All() { return Registry(); }

void PlankDamage::Awake() {
    auto& planks = Registry();
    // Copies of a template are made and forgotten all game long: drop the gone ones first.
    std::erase_if(planks, [](const Ref<PlankDamage>& p) { return p.IsNull(); });
    planks.push_back(this);
}

void PlankDamage::OnDestroy() {
    std::erase_if(Registry(), [this](const Ref<PlankDamage>& p) { return p.IsNull() || p.Get() == this; });
}

void PlankDamage::Start() {
    if (isTutorial) {
        HP = currentHP = 1;
        return;
    }
    const bool known = std::any_of(BalanceSettings::planks.begin(), BalanceSettings::planks.end(),
                                   [this](const BalanceSettings::Plank& p) { return p.id == plankID; });
    // A kind the tables do not know gets no health and breaks at once; said once per kind.
    if (!known)
        Log::WarningOnce(
            "plank kind " + std::to_string(plankID),
            "plank kind " + std::to_string(plankID) + " has no row in the balance tables: it breaks at once");
    HP = currentHP = static_cast<float>(BalanceSettings::GetPlanksSettings(plankID, 0));
}

void PlankDamage::Update() {
    if (currentHP <= 0) {
        currentHP = 0;
        DestroyPlank();
    }
}

void PlankDamage::ApplyDamage(float damage) {
    if (currentHP <= 0) return;
    currentHP -= damage;
}

void PlankDamage::DestroyPlank() {
    // Once: the object stays until the end of the frame.
    if (broken_) return;
    broken_ = true;
    PlankPlace::FreeSlot(indexPlace, indexPlank);
    onPlace = false;
    EffectSpawner::Spawn(destroyEffect, transform()->position(), transform()->rotation());
    Destroy(gameObject());
}

EMBERLINE_REGISTER(PlankDamage, platform::Behaviour) {
    t.Field("plankID", &PlankDamage::plankID)
        .Field("HP", &PlankDamage::HP)
        .Field("currentHP", &PlankDamage::currentHP)
        .Field("indexPlank", &PlankDamage::indexPlank)
        .Field("indexPlace", &PlankDamage::indexPlace)
        .Field("onPlace", &PlankDamage::onPlace)
        .Field("isTutorial", &PlankDamage::isTutorial)
        .Field("destroyEffect", &PlankDamage::destroyEffect)
        .Method("ApplyDamage", &PlankDamage::ApplyDamage)
        .Method("DestroyPlank", &PlankDamage::DestroyPlank);
}

}  // namespace game
