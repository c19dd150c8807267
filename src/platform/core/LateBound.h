#pragma once
// A partner component reached by its registered type name and called by
// method name through the registry. Code that works with a partner from
// another subsystem uses it when it must not depend on that subsystem's
// headers; while the scene has no such partner every call is skipped.
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/core/Ref.h"

namespace platform {

class Component;

class LateBound {
public:
    LateBound() = default;
    // The first active, enabled component of that registered type, or none.
    static LateBound FindByType(std::string_view typeName);
    static LateBound Of(Component* component);

    bool IsPresent() const { return target_.Get() != nullptr; }
    Component* Get() const { return target_.Get(); }

    // Calls a registered method; null when the partner or the method is missing.
    Json Call(std::string_view method, const Json& args = Json::array()) const;
    // Reads / writes a registered field or property; `fallback` when missing.
    Json Read(std::string_view field, const Json& fallback = nullptr) const;
    bool Write(std::string_view field, const Json& value) const;

    bool CallBool(std::string_view method, bool fallback = false) const;
    int ReadInt(std::string_view field, int fallback = 0) const;
    bool ReadBool(std::string_view field, bool fallback = false) const;

private:
    Ref<Component> target_;
};

}  // namespace platform
