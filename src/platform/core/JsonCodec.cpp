/*
 * Narrows decoded references to the object or component a field wants, and holds the GameObject
 * reference codec, which needs the full class.
 */
#include "platform/core/JsonCodec.h"

#include "platform/core/GameObject.h"

namespace platform {

GameObject* AsGameObject(Object* o) {
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}

// A component that fails the test gives way to its owner, whose components are then tried in
// order; the first match wins.
Component* AsComponentOf(Object* o, const std::type_info&, bool (*matches)(Component*)) {
    if (!o) return nullptr;
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (matches(c)) return c;
        o = c->gameObject();
    }
    if (auto* go = dynamic_cast<GameObject*>(o))
        for (const auto& c : go->components())
            if (matches(c.get())) return c.get();
    return nullptr;
}

Json JsonCodec<Ref<GameObject>>::Encode(const Ref<GameObject>& r, const RefCodec& refs) { return refs.Encode(r.Get()); }

bool JsonCodec<Ref<GameObject>>::Decode(const Json& j, Ref<GameObject>& r, const RefCodec& refs, std::string& err) {
    if (j.is_null()) {
        r = nullptr;
        return true;
    }
    Object* o = refs.Decode(j, err);
    // err must be empty on entry, since old text would count as a failure here. On failure r keeps
    // its value.
    if (!err.empty()) return false;
    r = AsGameObject(o);
    return true;
}

}  // namespace platform
