/*
 * Turns a text path into an object, a component, a member and a list of steps, and reads or writes
 * the value there as JSON. Both the read and the write resolve the path first, then go through the
 * component's registered field description, whose getter and setter deal in whole field values.
 * Steps are walked inside that JSON copy, so writing a part means reading the whole, changing the
 * part and storing the whole again. Failures return false with a message in the error argument. A
 * separate scanner finds where a JSON value ends inside a longer text.
 */
#include "app/ConsolePaths.h"

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace app {
namespace {

// Returns at the first match on an active object, trying the active scene before the kept one. An
// unknown type and a type with no instance both give null and leave owner untouched; ResolvePath
// tells them apart by asking the registry again.
Component* FirstOfType(const std::string& type, GameObject*& owner) {
    const TypeInfo* wanted = TypeRegistry::Find(type);
    if (!wanted) return nullptr;
    SceneManager& sm = SceneManager::Instance();
    Component* inactive = nullptr;
    for (Scene* s : {sm.activeScene(), sm.keptScene()}) {
        for (GameObject* o : s->Objects()) {
            if (o->IsPendingDestroy()) continue;
            for (const auto& c : o->components()) {
                const TypeInfo* t = c->typeInfo();
                if (!t || !t->IsA(*wanted)) continue;
                if (o->activeInHierarchy()) {
                    owner = o;
                    return c.get();
                }
                // Only the first inactive match is remembered, and the search goes on: an active
                // match in the kept scene still beats an inactive one in the active scene.
                if (!inactive) inactive = c.get();
            }
        }
    }
    if (inactive) owner = inactive->gameObject();
    return inactive;
}

// Names are stored bare and indices keep their opening bracket, so ".sub[2]" becomes "sub" and
// "[2". A name stops before any '[', so that first character is enough for Step to tell the two
// apart. Steps are appended, so the caller passes an empty list.
bool SplitSteps(const std::string& rest, std::vector<std::string>& steps, std::string& error) {
    size_t i = 0;
    while (i < rest.size()) {
        if (rest[i] == '.') {
            size_t j = i + 1;
            while (j < rest.size() && rest[j] != '.' && rest[j] != '[') ++j;
            if (j == i + 1) {
                error = "empty field name in path";
                return false;
            }
            steps.push_back(rest.substr(i + 1, j - i - 1));
            i = j;
        } else if (rest[i] == '[') {
            size_t j = rest.find(']', i);
            // An empty "[]" is refused here too, so Step always has digits to convert.
            if (j == std::string::npos || j == i + 1) {
                error = "unclosed [ in path";
                return false;
            }
            std::string index = rest.substr(i + 1, j - i - 1);
            // Signs and spaces fail as well, so "[-1]" is an error. The cast matters because
            // isdigit is undefined for negative char values.
            for (char c : index)
                if (!std::isdigit(static_cast<unsigned char>(c))) {
                    error = "an index is a whole number: [" + index + "]";
                    return false;
                }
            steps.push_back("[" + index);
            i = j + 1;
        } else {
            error = "unexpected '" + std::string(1, rest[i]) + "' in path";
            return false;
        }
    }
    return true;
}

// Sub-steps into a JSON value: names into objects, [i] into arrays, and
// x/y/z/w or r/g/b/a into the arrays that vectors and colours print as.
Json* Step(Json& v, const std::string& step, std::string& error) {
    if (step[0] == '[') {
        size_t index = std::stoul(step.substr(1));
        if (!v.is_array() || index >= v.size()) {
            error = "index " + step.substr(1) + " is out of range";
            return nullptr;
        }
        return &v[index];
    }
    if (v.is_object()) {
        // A lookup with find adds nothing, so a misspelt name is an error and not a new null
        // member.
        auto it = v.find(step);
        if (it == v.end()) {
            error = "no member '" + step + "'";
            return nullptr;
        }
        return &*it;
    }
    if (v.is_array()) {
        static const std::string xyzw = "xyzw", rgba = "rgba";
        // The letter's position is the array index: "y" gives 1, and "b", absent from xyzw, gives
        // 2 from rgba. On a three-element array "w" gives 3 and falls through to the error.
        size_t k = step.size() == 1 ? xyzw.find(step[0]) : std::string::npos;
        if (k == std::string::npos && step.size() == 1) k = rgba.find(step[0]);
        if (k != std::string::npos && k < v.size()) return &v[k];
    }
    error = "cannot take '" + step + "' of " + std::string(v.type_name());
    return nullptr;
}

// Success is reported through ok, since the null returned for an unknown member is itself a valid
// JSON value.
Json GameObjectField(GameObject& o, const std::string& member, bool& ok) {
    ok = true;
    if (member == "name") return o.name;
    if (member == "tag") return o.tag;
    if (member == "layer") return o.layer;
    if (member == "activeSelf" || member == "active") return o.activeSelf();
    if (member == "activeInHierarchy") return o.activeInHierarchy();
    ok = false;
    return nullptr;
}

}  // namespace

// Expects a fresh ResolvedPath: without an object part, a non-null out.object would be taken as
// the named one. On success object is set in every case, and a null component marks a GameObject
// path.
bool ResolvePath(const std::string& path, ResolvedPath& out, std::string& error) {
    std::string rest = path;
    const size_t colon = path.find(':');
    if (colon != std::string::npos) {
        const std::string objectText = path.substr(0, colon);
        out.object = FindByNameOrPath(objectText);
        if (!out.object) {
            error = "no object " + objectText;
            // The '#' test comes first, so front() is never called on an empty text.
            if (objectText.find('#') != std::string::npos && objectText.front() != '/')
                error += " (a place like #3 belongs to a /path)";
            return false;
        }
        rest = path.substr(colon + 1);
    }
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0) {
        error = "a path is [OBJECT:]Component.field";
        return false;
    }
    out.componentType = rest.substr(0, dot);
    // For "Body.items[2].x" dot is 4 and end stops at 10, giving the member "items" and leaving
    // "[2].x" for SplitSteps.
    size_t end = dot + 1;
    while (end < rest.size() && rest[end] != '.' && rest[end] != '[') ++end;
    out.member = rest.substr(dot + 1, end - dot - 1);
    if (out.member.empty()) {
        error = "a path is [OBJECT:]Component.field";
        return false;
    }
    if (!SplitSteps(rest.substr(end), out.steps, error)) return false;
    if (out.componentType == "GameObject") {
        if (!out.object) {
            error = "GameObject paths need an object: NAME:GameObject.field";
            return false;
        }
        return true;
    }
    if (out.object) {
        out.component =
            out.componentType == "Transform" ? out.object->transform() : out.object->GetComponent(out.componentType);
        if (!out.component) {
            error = "object " + PathOf(out.object) + " has no component " + out.componentType;
            return false;
        }
    } else {
        // This also fills in out.object with the component's owner.
        out.component = FirstOfType(out.componentType, out.object);
        if (!out.component) {
            error = TypeRegistry::Find(out.componentType) ? "no " + out.componentType + " in the scene"
                                                          : "unknown component type " + out.componentType;
            return false;
        }
    }
    return true;
}

// The value is assigned only on success, so a failed read leaves the caller's JSON as it was.
bool ReadPath(const std::string& path, Json& value, std::string& error) {
    ResolvedPath r;
    if (!ResolvePath(path, r, error)) return false;
    Json whole;
    if (!r.component) {
        bool ok;
        whole = GameObjectField(*r.object, r.member, ok);
        if (!ok) {
            error = "GameObject has no field '" + r.member + "'";
            return false;
        }
    } else {
        const FieldInfo* f = r.component->typeInfo() ? r.component->typeInfo()->FindField(r.member) : nullptr;
        if (!f) {
            error = r.componentType + " has no field '" + r.member + "'";
            return false;
        }
        whole = f->get(*r.component, AddressRefCodec::Instance());
    }
    Json* at = &whole;
    for (const std::string& s : r.steps)
        if (!(at = Step(*at, s, error))) return false;
    // Copies the part out, because at points into the local whole.
    value = *at;
    return true;
}

bool WritePath(const std::string& path, const Json& value, std::string& error) {
    ResolvedPath r;
    if (!ResolvePath(path, r, error)) return false;
    if (!r.component) {
        GameObject& o = *r.object;
        if (!r.steps.empty()) {
            error = "GameObject fields have no parts";
            return false;
        }
        // Each type is tested before get, which throws on a mismatch. A layer must be an integer
        // from 0 to 31, so 32 or "7" ends in the error below, as does activeInHierarchy, which can
        // only be read.
        if (r.member == "name" && value.is_string())
            o.name = value.get<std::string>();
        else if (r.member == "tag" && value.is_string())
            o.tag = value.get<std::string>();
        else if (r.member == "layer" && value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < 32)
            o.layer = value.get<int>();
        else if ((r.member == "active" || r.member == "activeSelf") && value.is_boolean())
            o.SetActive(value.get<bool>());
        else {
            error = "cannot set GameObject." + r.member + " to " + value.dump();
            return false;
        }
        return true;
    }
    const FieldInfo* f = r.component->typeInfo() ? r.component->typeInfo()->FindField(r.member) : nullptr;
    if (!f) {
        error = r.componentType + " has no field '" + r.member + "'";
        return false;
    }
    // With steps, the current value is fetched and patched: writing 5 to the "y" of [1,2,3] stores
    // [1,5,3]. Step reaches existing elements only, so a write cannot extend an array, and a
    // failed step leaves the component unchanged.
    Json whole = value;
    if (!r.steps.empty()) {
        whole = f->get(*r.component, AddressRefCodec::Instance());
        Json* at = &whole;
        for (const std::string& s : r.steps)
            if (!(at = Step(*at, s, error))) return false;
        *at = value;
    }
    if (!f->set(*r.component, whole, AddressRefCodec::Instance(), error)) {
        error = r.componentType + "." + r.member + ": " + error;
        return false;
    }
    return true;
}

// The result is one past the value's last character, counted from the start of text and not from
// pos. Blank input gives npos.
size_t ScanJsonValue(const std::string& text, size_t pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos >= text.size()) return std::string::npos;
    const char c = text[pos];
    if (c == '"') {
        for (size_t i = pos + 1; i < text.size(); ++i) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string.
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                return i + 1;
        }
        return std::string::npos;
    }
    if (c == '[' || c == '{') {
        // Brackets inside strings are not counted. In {"a":[1]} x the depth goes 1, 2, 1, 0 and
        // the result is 9.
        int depth = 0;
        bool inString = false;
        for (size_t i = pos; i < text.size(); ++i) {
            const char d = text[i];
            if (inString) {
                if (d == '\\')
                    ++i;
                else if (d == '"')
                    inString = false;
                continue;
            }
            if (d == '"')
                inString = true;
            else if (d == '[' || d == '{')
                ++depth;
            else if (d == ']' || d == '}') {
                if (--depth == 0) return i + 1;
            }
        }
        return std::string::npos;
    }
    // Numbers, true, false and null run to the next whitespace, so "12 rest" gives 2; the word
    // itself is not checked here.
    size_t i = pos;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

}  // namespace app
