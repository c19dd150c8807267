#pragma once
// Finding components by type across the active and the kept scene. Like the
// finds of GameObject, these see active objects and enabled behaviours only.
// They read each scene's component index (components grouped by dynamic
// type, in walk order), so a find costs the components of the matching
// types, not every component of the scene; the answer is the one a walk over
// the objects in creation order, and their components in order, would give.
#include <string_view>
#include <vector>

#include "platform/core/ComponentCast.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace platform {

namespace detail {
inline bool FindableComponent(const Component* c) {
    if (!c->gameObject()->activeInHierarchy() || c->gameObject()->IsPendingDestroy()) return false;
    if (c->isBehaviour()) return static_cast<const Behaviour*>(c)->IsEnabled();
    return true;
}

// The slots whose components are T's, kept up to date as types appear.
template <typename T>
const std::vector<uint32_t>& SlotsOf() {
    return MatchesOf<T>().slots;
}

// The first findable component of the slots in `scene`'s walk order.
inline Component* FirstFindable(const Scene& scene, const std::vector<uint32_t>& slots) {
    Component* best = nullptr;
    for (uint32_t slot : slots)
        for (Component* c : scene.Index().OfSlot(slot)) {
            if (best && ComponentIndex::Before(best, c)) break;  // the rest come later still
            if (FindableComponent(c)) {
                best = c;
                break;
            }
        }
    return best;
}

// Every findable component of the slots in `scene`, in walk order.
void AppendFindable(const Scene& scene, const std::vector<uint32_t>& slots, std::vector<Component*>& out);
}  // namespace detail

// The first active, enabled component of type T (active scene first, then the kept one).
template <typename T>
T* FindObjectOfType() {
    const std::vector<uint32_t>& slots = detail::SlotsOf<T>();
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        if (Component* c = detail::FirstFindable(*s, slots)) return detail::CastComponent<T>(c);
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    const std::vector<uint32_t>& slots = detail::SlotsOf<T>();
    SceneManager& sm = SceneManager::Instance();
    // Main thread only, and nothing here calls game code: one list serves every call.
    static std::vector<Component*> found;
    found.clear();
    for (Scene* s : {sm.activeScene(), sm.keptScene()}) detail::AppendFindable(*s, slots, found);
    out.reserve(found.size());
    for (Component* c : found) out.push_back(detail::CastComponent<T>(c));
    return out;
}

// The same by registered type name (base types match too).
Component* FindObjectOfTypeName(std::string_view typeName);

}  // namespace platform
