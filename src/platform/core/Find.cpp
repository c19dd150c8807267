/*
 * Walks the active scene, then the kept one, and returns the first findable component whose
 * registered type is, or derives from, the named one; an unknown name gives null.
 */
#include "platform/core/Find.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

Component* FindObjectOfTypeName(std::string_view typeName) {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!wanted) return nullptr;
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        for (GameObject* o : s->Objects())
            if (o->activeInHierarchy())
                for (const auto& c : o->components()) {
                    // Components without a type entry cannot be matched by name and are passed
                    // over.
                    const TypeInfo* t = c->typeInfo();
                    if (t && t->IsA(*wanted) && detail::FindableComponent(c.get())) return c.get();
                }
    return nullptr;
}

}  // namespace platform
