#pragma once
// Is a component a T? Worked out once per dynamic component type (its slot)
// and remembered, so GetComponent<T> and FindObjectOfType<T> answer with a
// table read instead of a dynamic_cast per component.
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/ComponentIndex.h"

namespace platform::detail {

template <typename T>
bool CastsTo(Component* c) {
    return dynamic_cast<T*>(c) != nullptr;
}

template <typename T>
SlotMatches& MatchTableOf() {
    static SlotMatches matches;
    return matches;
}

// The table brought up to date for finds.
template <typename T>
SlotMatches& MatchesOf() {
    SlotMatches& m = MatchTableOf<T>();
    UpdateSlotMatches(m, &CastsTo<T>);
    return m;
}

// Whether a component (whole, not being built or destroyed) is a T: a cast
// the first time its dynamic type is met, a table read after. An object's
// list may hold an empty place while one of its components is destroyed.
template <typename T>
bool IsA(const Component* component) {
    if (!component) return false;
    auto* c = const_cast<Component*>(component);
    SlotMatches& m = MatchTableOf<T>();
    const uint32_t slot = c->typeSlot();
    if (slot < m.state.size() && m.state[slot] != 0) return m.state[slot] > 0;
    const bool casts = CastsTo<T>(c);
    LearnSlot(m, slot, casts);
    return casts;
}

template <typename T>
T* CastComponent(Component* c) {
    if constexpr (requires { static_cast<T*>(std::declval<Component*>()); })
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);  // an interface beside Component
}

}  // namespace platform::detail
