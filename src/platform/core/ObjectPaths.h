#pragma once
// Names for objects in text: hierarchy paths ("/Root/Child"), and the
// reference form of scene files and the console: "@/Root/Child",
// "@UniqueName", optionally ":Component" to name a component on it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonCodec.h"

namespace platform {

class GameObject;
class Scene;

std::string PathOf(const GameObject* object);  // "/Root/Child"
std::string RefTextOf(const Object* target);   // "@/Root/Child" or "@/Root/Child:Type"
// Any object by name in the active and kept scenes, inactive ones included
// (active ones win); null when none.
GameObject* FindAnyByName(std::string_view name);
// "/path" or a name, inactive included, in the active and kept scenes.
GameObject* FindByNameOrPath(std::string_view text);
// For commands a person types: a /path, or a name only one active object has
// (or only one object at all); otherwise null and an error that says why.
GameObject* FindUniqueObject(const std::string& nameOrPath, std::string& error);

// Addresses: a /path in which a name that several siblings share carries its
// place among them, "/Pool/Zombie#3" being the fourth child named Zombie
// (0-based, in sibling order; the roots of the active scene come before the
// kept scene's). FindByNameOrPath reads them; a path that matches names as
// written is still found first.
std::string AddressOf(const GameObject* object);  // "/Pool/Zombie#3", or the plain path when unique
std::string RefAddressOf(const Object* target);   // "@/Pool/Zombie#3" or "@/Pool/Zombie#3:Type"
// Every object with this name, or this tag, in creation order (active scene
// first), inactive included; objects being destroyed are left out.
std::vector<GameObject*> FindAllByName(std::string_view name);
std::vector<GameObject*> FindAllByTag(std::string_view tag);

// References as text, looked up in the live scenes.
class PathRefCodec : public RefCodec {
public:
    Json Encode(const Object* target) const override;
    Object* Decode(const Json& value, std::string& error) const override;
    static const PathRefCodec& Instance();
};

// References as text with addresses, for the console: references to one of
// several same-named siblings print in a form that reads back to that one.
class AddressRefCodec : public RefCodec {
public:
    Json Encode(const Object* target) const override;
    Object* Decode(const Json& value, std::string& error) const override;
    static const AddressRefCodec& Instance();
};

// Resolves "@…" reference text: the object part by path or name through
// `findObject`, then the optional component part by registered type name.
Object* ResolveRefText(std::string_view text, GameObject* (*findObject)(std::string_view, void*), void* context,
                       std::string& error);

}  // namespace platform
