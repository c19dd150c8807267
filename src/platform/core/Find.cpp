/*
 * Gathers components that a find may return, either by type slot from a scene's index or by
 * registered type name from a walk over the objects, the active scene before the kept one.
 */
#include "platform/core/Find.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"

namespace platform {

namespace detail {
void AppendFindable(const Scene& scene, const std::vector<uint32_t>& slots, std::vector<Component*>& out) {
    // FindObjectsOfType appends the active scene and then the kept one to the same list, so only
    // the part added here may be sorted; Before compares components of one scene.
    const size_t from = out.size();
    for (uint32_t slot : slots)
        for (Component* c : scene.Index().OfSlot(slot))
            if (FindableComponent(c)) out.push_back(c);
    // Each slot is in walk order already; several are merged into it.
    if (slots.size() > 1) std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), ComponentIndex::Before);
}
}  // namespace detail

Component* FindObjectOfTypeName(std::string_view typeName) {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!wanted) return nullptr;
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        for (GameObject* o : s->Objects())
            if (o->activeInHierarchy())
                for (const auto& c : o->components()) {
                    const TypeInfo* t = c->typeInfo();
                    if (t && t->IsA(*wanted) && detail::FindableComponent(c.get())) return c.get();
                }
    return nullptr;
}

}  // namespace platform
