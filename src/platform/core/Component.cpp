/*
 * Answers a component's queries through its owner and its type entry, giving null, false or "?"
 * when there is none.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

std::string_view Component::TypeName() const {
    // The stored entry wins; without one, the object's dynamic type is looked up.
    if (const TypeInfo* t = typeInfo_ ? typeInfo_ : TypeRegistry::FindByTypeIndex(typeid(*this))) return t->name;
    return "?";
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

}  // namespace platform
