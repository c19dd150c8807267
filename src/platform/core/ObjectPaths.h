#pragma once
// Names for objects in text: hierarchy paths ("/Root/Child"), and the
// reference form of scene files and the console: "@/Root/Child",
// "@UniqueName", optionally ":Component" to name a component on it.
#include <string>
#include <string_view>

#include "platform/core/JsonCodec.h"

namespace platform {

class GameObject;
class Scene;

std::string PathOf(const GameObject* object);           // "/Root/Child"
std::string RefTextOf(const Object* target);             // "@/Root/Child" or "@/Root/Child:Type"
// Any object by name in the active and kept scenes, inactive ones included
// (active ones win); null when none.
GameObject* FindAnyByName(std::string_view name);
// "/path" or a name, inactive included, in the active and kept scenes.
GameObject* FindByNameOrPath(std::string_view text);
// For commands a person types: a /path, or a name only one active object has
// (or only one object at all); otherwise null and an error that says why.
GameObject* FindUniqueObject(const std::string& nameOrPath, std::string& error);

// References as text, looked up in the live scenes.
class PathRefCodec : public RefCodec {
public:
    Json Encode(const Object* target) const override;
    Object* Decode(const Json& value, std::string& error) const override;
    static const PathRefCodec& Instance();
};

// Resolves "@…" reference text: the object part by path or name through
// `findObject`, then the optional component part by registered type name.
Object* ResolveRefText(std::string_view text, GameObject* (*findObject)(std::string_view, void*), void* context,
                       std::string& error);

}  // namespace platform
