#pragma once
// Finding components by type across the active and the kept scene. Like the
// finds of GameObject, these see active objects and enabled behaviours only.
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace platform {

namespace detail {
inline bool FindableComponent(const Component* c) {
    if (!c->gameObject()->activeInHierarchy() || c->gameObject()->IsPendingDestroy()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->IsEnabled();
    return true;
}
}  // namespace detail

// The first active, enabled component of type T (active scene first, then the kept one).
template <typename T>
T* FindObjectOfType() {
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        for (GameObject* o : s->Objects())
            if (o->activeInHierarchy())
                for (const auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t && detail::FindableComponent(t)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        for (GameObject* o : s->Objects())
            if (o->activeInHierarchy())
                for (const auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t && detail::FindableComponent(t)) out.push_back(t);
    return out;
}

// The same by registered type name (base types match too).
Component* FindObjectOfTypeName(std::string_view typeName);

}  // namespace platform
