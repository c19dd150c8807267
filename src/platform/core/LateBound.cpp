/*
 * Reaches a component through the type registry, by names given at run time. Call, Read and Write
 * fetch the target from the held reference anew, look the name up in its type info and go through
 * the entry found there. A missing target or missing type info ends quietly in null, the fallback
 * or false. The typed helpers build on Call and Read and check the JSON kind before converting.
 */
#include "platform/core/LateBound.h"

#include "platform/core/Find.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

LateBound LateBound::FindByType(std::string_view typeName) { return Of(FindObjectOfTypeName(typeName)); }

LateBound LateBound::Of(Component* component) {
    LateBound b;
    b.target_ = component;
    return b;
}

Json LateBound::Call(std::string_view method, const Json& args) const {
    Component* c = target_.Get();
    if (!c || !c->typeInfo()) return nullptr;
    // An array is matched by its length, so `[]` asks for 0 arguments; any other JSON asks with
    // -1.
    const MethodInfo* m = c->typeInfo()->FindMethod(method, args.is_array() ? static_cast<int>(args.size()) : -1);
    if (!m) {
        Log::WarningOnce(std::string(c->TypeName()) + "::" + std::string(method),
                         std::string(c->TypeName()) + " has no method " + std::string(method));
        return nullptr;
    }
    Json result;
    std::string error;
    if (!m->invoke(*c, args, PathRefCodec::Instance(), result, error)) {
        // The error text is part of the key, so one method failing in two ways is logged once for
        // each.
        Log::WarningOnce(std::string(c->TypeName()) + "::" + std::string(method) + ":" + error,
                         std::string(c->TypeName()) + "." + std::string(method) + ": " + error);
        return nullptr;
    }
    return result;
}

Json LateBound::Read(std::string_view field, const Json& fallback) const {
    Component* c = target_.Get();
    if (!c || !c->typeInfo()) return fallback;
    const FieldInfo* f = c->typeInfo()->FindField(field);
    return f ? f->get(*c, PathRefCodec::Instance()) : fallback;
}

bool LateBound::Write(std::string_view field, const Json& value) const {
    Component* c = target_.Get();
    if (!c || !c->typeInfo()) return false;
    const FieldInfo* f = c->typeInfo()->FindField(field);
    std::string error;
    return f && f->set(*c, value, PathRefCodec::Instance(), error);
}

bool LateBound::CallBool(std::string_view method, bool fallback) const {
    Json r = Call(method);
    return r.is_boolean() ? r.get<bool>() : fallback;
}

int LateBound::ReadInt(std::string_view field, int fallback) const {
    // Read gets no fallback here: a missing field comes back as null, fails the number test and so
    // yields the caller's `fallback`.
    Json r = Read(field);
    return r.is_number() ? r.get<int>() : fallback;
}

bool LateBound::ReadBool(std::string_view field, bool fallback) const {
    Json r = Read(field);
    return r.is_boolean() ? r.get<bool>() : fallback;
}

}  // namespace platform
