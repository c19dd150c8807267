/*
 * Keeps one process-wide set of type records that registration fills through Insert and lookups
 * read by name or by type. A base is held as a type_index and resolved by Base on each lookup, so
 * a derived type may register before its base. FindField and its siblings climb that chain from
 * the type itself upwards.
 */
#include "platform/core/TypeRegistry.h"

#include <deque>
#include <unordered_map>

namespace platform {
namespace {
struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Registry& Get() {
    // Built on first use, because registrations run from static initializers whose order across
    // source files is not fixed.
    static Registry r;
    return r;
}
}  // namespace

TypeInfo& TypeRegistry::Insert(std::string name, std::type_index type) {
    Registry& r = Get();
    auto it = r.byType.find(type);
    // A type registered twice gets its first record back; the second name is dropped.
    if (it != r.byType.end()) return *it->second;
    TypeInfo& info = r.types.emplace_back();
    info.name = std::move(name);
    info.type = type;
    // A name used by two types leads to the later one; the earlier stays reachable by type.
    r.byName[info.name] = &info;
    r.byType.emplace(type, &info);
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = Get();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByTypeIndex(std::type_index type) {
    Registry& r = Get();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo& t : Get().types) out.push_back(&t);
    return out;
}

const TypeInfo* TypeInfo::Base() const {
    // An unregistered base also gives null, which ends a walk up the chain there.
    return baseType == typeid(void) ? nullptr : TypeRegistry::FindByTypeIndex(baseType);
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, int arity) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName && (arity < 0 || m.arity == arity)) return &m;
    return nullptr;
}

const StaticMethodInfo* TypeInfo::FindStatic(std::string_view methodName, int arity) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const StaticMethodInfo& m : t->statics)
            if (m.name == methodName && (arity < 0 || m.arity == arity)) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the topmost base first.
    for (const TypeInfo* t = this; t; t = t->Base()) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields) out.push_back(&f);
    return out;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

}  // namespace platform
