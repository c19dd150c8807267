/*
 * Combines the groups found on an object and its ancestors into one alpha and two switches. The
 * three static queries share one upward walk, differ in what they fold together, and start from 1
 * or true, so an object with no group is opaque, interactable and blocking. Nothing is cached, so
 * a changed group counts at the next query.
 */
#include "platform/ui/WidgetGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
// Walks the groups from the object up, stopping after one that ignores its parents.
template <typename F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<const WidgetGroup*>(c.get());
            // Skipped before its ignoreParentGroups is read, so a disabled group cannot cut the
            // walk short either.
            if (!g || !g->IsEnabled() || g->IsPendingDestroy()) continue;
            f(*g);
            // Tested after the call: the ignoring group still counts itself. Example: alphas 0.5
            // on the object and 0.4 on its parent give 0.2, but 0.5 if the object's group ignores
            // its parents.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

void WidgetGroup::SetAlpha(float a) { alpha_ = a >= 1 ? 1 : (a > 0 ? a : 0); }  // NaN counts as 0

float WidgetGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const WidgetGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

bool WidgetGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const WidgetGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool WidgetGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const WidgetGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

EMBERLINE_REGISTER(WidgetGroup, Behaviour) {
    t.Property("alpha", &WidgetGroup::alpha, &WidgetGroup::SetAlpha)
        .Field("interactable", &WidgetGroup::interactable)
        .Field("blocksRaycasts", &WidgetGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &WidgetGroup::ignoreParentGroups);
}

}  // namespace platform
