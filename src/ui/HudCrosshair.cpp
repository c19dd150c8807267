/*
 * Chooses what aim mark the HUD shows from the weapon in hand, the zoom state and whether the
 * on-screen controls are visible. Start looks up the two sources once; LateUpdate works out a
 * pair, the mark and the sight's index, and touches the scene objects only when that pair has
 * changed.
 */
#include "ui/HudCrosshair.h"

#include <algorithm>

#include "items/FP_SwitchWeapon.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"

using namespace platform;

namespace game {

namespace {
bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void SetActive(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void HudCrosshair::Start() {
    controls_ = FindObjectOfType<TouchControls>();
    switcher_ = FindObjectOfType<FP_SwitchWeapon>();
}

void HudCrosshair::LateUpdate() {
    const FP_SwitchWeapon* sw = switcher_.Get();
    const TouchControls* tc = controls_.Get();
    const GameObject* shownControl = controlsShown.Get();
    // An unset controlsShown counts as visible, so only a set but inactive control hides the
    // marks.
    const bool playing = sw && sw->isInit && tc && (!shownControl || shownControl->activeInHierarchy());
    const int item = sw ? sw->currentGun : 0;

    int next = 0, sight = -1;
    if (playing && !Has(noCrosshairItems, item)) {
        if (tc->zoom()) {
            // The loop runs on after a match, so the last one wins: an item listed in sights 0 and
            // 2 gets 2.
            for (size_t i = 0; i < sights.size(); ++i)
                if (Has(sights[i].itemIds, item)) sight = static_cast<int>(i);
            // A zoomed weapon without a sight picture shows nothing, not the crosshair.
            next = sight >= 0 ? 2 : 0;
        } else {
            next = 1;
        }
    }
    shown = next;
    sightIndex = sight;
    // The starting values -1 and -2 match no computed pair, so the first frame is applied in full.
    if (next == lastShown_ && sight == lastSight_) return;
    lastShown_ = next;
    lastSight_ = sight;
    SetActive(crosshair.Get(), next == 1);
    for (size_t i = 0; i < sights.size(); ++i)
        SetActive(sights[i].picture.Get(), next == 2 && static_cast<int>(i) == sight);
}

EMBERLINE_REGISTER(HudCrosshair, platform::Behaviour) {
    t.Field("crosshair", &HudCrosshair::crosshair)
        .Field("sights", &HudCrosshair::sights)
        .Field("noCrosshairItems", &HudCrosshair::noCrosshairItems)
        .Field("controlsShown", &HudCrosshair::controlsShown)
        .Field("shown", &HudCrosshair::shown)
        .Field("sightIndex", &HudCrosshair::sightIndex);
}

}  // namespace game
