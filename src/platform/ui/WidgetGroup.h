#pragma once
// Fades and locks a whole branch of the UI at once: its alpha multiplies
// into everything below, and its interactable and blocksRaycasts switches
// are ANDed with the groups above (unless ignoreParentGroups). Windows switch
// theirs on as 1/true/true and off as 0/false/false. A disabled group has no
// effect.
#include "platform/core/Behaviour.h"

namespace platform {

class GameObject;

class WidgetGroup final : public Behaviour {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    void SetAlpha(float a);  // clamped to 0 … 1

    // The combined values over an object and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

private:
    float alpha_ = 1;
};

}  // namespace platform
