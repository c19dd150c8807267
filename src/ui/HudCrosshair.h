#pragma once
// The aim marks of the HUD: a crosshair at the screen's centre while the
// player can shoot from the hip, and the sight picture of the weapon in hand
// while it is zoomed. Nothing shows while a window has the controls hidden,
// for a melee weapon, or for a dead player.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class TouchControls;
}  // namespace platform

namespace game {

class FP_SwitchWeapon;

// Which weapons look through one sight picture.
struct SightPicture {
    std::vector<int> itemIds;
    platform::Ref<platform::GameObject> picture;

    template <class V>
    static void Reflect(V& v) {
        v("itemIds", &SightPicture::itemIds);
        v("picture", &SightPicture::picture);
    }
};

class HudCrosshair : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> crosshair;
    std::vector<SightPicture> sights;
    std::vector<int> noCrosshairItems;                  // melee and thrown weapons
    platform::Ref<platform::GameObject> controlsShown;  // an on-screen control that windows and death hide

    void Start() override;
    void LateUpdate() override;

    // What shows this frame: 0 nothing, 1 the crosshair, 2 a sight picture.
    int shown = 0;
    int sightIndex = -1;

private:
    platform::Ref<platform::TouchControls> controls_;
    platform::Ref<FP_SwitchWeapon> switcher_;
    int lastShown_ = -1, lastSight_ = -2;
};

}  // namespace game
