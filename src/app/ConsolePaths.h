#pragma once
// PATH of the automation console: [OBJECT:]Component.field[.field|[i]]…
// OBJECT is a unique object name or a /path, where "Name#i" picks the i-th of
// several same-named siblings (0-based); without it, the first component
// of that type found (active objects first). "GameObject" names the object
// itself (name, tag, layer, activeSelf, activeInHierarchy).
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace platform {
class Component;
class GameObject;
struct FieldInfo;
}  // namespace platform

namespace app {

struct ResolvedPath {
    platform::GameObject* object = nullptr;
    platform::Component* component = nullptr;  // null for the GameObject pseudo-component
    std::string componentType;
    std::string member;              // field or method name
    std::vector<std::string> steps;  // sub-fields and indices after the member
};

// Splits and resolves "Obj:Type.member.sub[2]". False with an error.
// References read and written here use addresses ("@/Pool/Zombie#3").
bool ResolvePath(const std::string& path, ResolvedPath& out, std::string& error);
bool ReadPath(const std::string& path, platform::Json& value, std::string& error);
bool WritePath(const std::string& path, const platform::Json& value, std::string& error);

// Finds where the first JSON value of `text` (from `pos`) ends; npos when malformed.
size_t ScanJsonValue(const std::string& text, size_t pos);

}  // namespace app
