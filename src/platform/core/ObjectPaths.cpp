/*
 * Turns scene objects into text and text back into objects. Writing climbs the parent chain,
 * either as a plain path or with places that tell namesakes apart; reading tries names, paths and
 * places over the active scene first and the kept scene second. The codecs wrap both directions
 * for Json: encoding goes through RefTextOf or RefAddressOf, and both decoders end in
 * ResolveRefText with FindByNameOrPath as the lookup. AddressOf and WalkAddress must count
 * siblings by the same rule, or an address would read back to another object.
 */
#include "platform/core/ObjectPaths.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// The objects that stand side by side with a child of `parent`: its
// children, or for no parent the roots of the active scene, then the kept one's.
std::vector<GameObject*> SiblingsUnder(const Transform* parent) {
    // The order built here defines what a place number means, so AddressOf and WalkAddress both
    // take their siblings from this function.
    std::vector<GameObject*> out;
    if (parent) {
        for (Transform* c : parent->children()) out.push_back(c->gameObject());
        return out;
    }
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        if (s)
            for (GameObject* o : s->Objects())
                if (!o->transform()->parent()) out.push_back(o);
    return out;
}

// One step of an address: "Zombie#3" is the name Zombie and place 3; a '#'
// not followed by digits only (or by too many to be a place) belongs to the name.
struct AddressStep {
    std::string_view name;
    size_t index = 0;
    bool indexed = false;
};

// Splits at the last '#': "A#1#2" becomes the name "A#1" with place 2, while "A#x" and "A#" come
// back whole and not indexed.
AddressStep ParseStep(std::string_view part) {
    AddressStep step{part};
    const size_t hash = part.rfind('#');
    if (hash == std::string_view::npos) return step;
    const std::string_view digits = part.substr(hash + 1);
    // Nine digits give at most 999999999, which fits even a 32-bit size_t, so the sum below cannot
    // overflow.
    if (digits.empty() || digits.size() > 9) return step;
    size_t index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return step;
        index = index * 10 + static_cast<size_t>(c - '0');
    }
    return AddressStep{part.substr(0, hash), index, true};
}

// Depth-first along the steps: a step without a place tries every sibling of
// that name (as plain paths do), a step with one takes only that sibling. A
// sibling whose own name is the whole step ("Odd#1") is taken first.
GameObject* WalkAddress(const Transform* parent, const std::vector<std::string_view>& parts, size_t at) {
    if (at == parts.size()) return parent ? parent->gameObject() : nullptr;
    const AddressStep step = ParseStep(parts[at]);
    const std::vector<GameObject*> siblings = SiblingsUnder(parent);
    if (step.indexed)
        for (GameObject* o : siblings)
            if (!o->IsPendingDestroy() && o->name == parts[at])
                if (GameObject* found = WalkAddress(o->transform(), parts, at + 1)) return found;
    size_t seen = 0;
    for (GameObject* o : siblings) {
        if (o->IsPendingDestroy() || o->name != step.name) continue;
        // For "Zombie#1" the first live Zombie makes seen 1 and is skipped, and the second matches
        // at 1. Objects pending destruction do not reach the counter, which keeps places in line
        // with AddressOf.
        if (step.indexed && seen++ != step.index) continue;
        if (GameObject* found = WalkAddress(o->transform(), parts, at + 1)) return found;
        // A place names one sibling only, so a dead end below it is final; without a place the
        // loop backtracks to the next namesake.
        if (step.indexed) return nullptr;
    }
    return nullptr;
}

// Empty pieces are dropped, so "/Pool//Zombie#3" yields the two steps Pool and Zombie#3. The
// pieces are views into the caller's text and need it alive during the walk.
GameObject* FindByAddress(std::string_view address) {
    std::vector<std::string_view> parts;
    while (!address.empty()) {
        const size_t slash = address.find('/');
        const std::string_view part = address.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        address = slash == std::string_view::npos ? std::string_view{} : address.substr(slash + 1);
    }
    return parts.empty() ? nullptr : WalkAddress(nullptr, parts, 0);
}

}  // namespace

// Climbs from the object to its root and puts each name in front, so Child under Root gives
// "/Root/Child". Sibling namesakes get the same text; AddressOf tells them apart.
std::string PathOf(const GameObject* object) {
    if (!object) return {};
    std::string path;
    for (const Transform* t = object->transform(); t; t = t->parent()) path = "/" + t->gameObject()->name + path;
    return path;
}

std::string RefTextOf(const Object* target) {
    if (!target) return {};
    if (auto* go = dynamic_cast<const GameObject*>(target)) return "@" + PathOf(go);
    if (auto* c = dynamic_cast<const Component*>(target)) {
        // Transform gets a fixed name here because ResolveRefText handles that same word before it
        // asks GetComponent.
        if (dynamic_cast<const Transform*>(c)) return "@" + PathOf(c->gameObject()) + ":Transform";
        return "@" + PathOf(c->gameObject()) + ":" + std::string(c->TypeName());
    }
    return {};
}

GameObject* FindAnyByName(std::string_view name) {
    SceneManager& sm = SceneManager::Instance();
    GameObject* inactive = nullptr;
    for (Scene* s : {sm.activeScene(), sm.keptScene()}) {
        if (!s) continue;
        for (GameObject* o : s->Objects()) {
            if (o->name != name || o->IsPendingDestroy()) continue;
            if (o->activeInHierarchy()) return o;
            // Only the first inactive match is kept, since a later active one, even in the kept
            // scene, still wins.
            if (!inactive) inactive = o;
        }
    }
    return inactive;
}

GameObject* FindByNameOrPath(std::string_view text) {
    if (text.empty()) return nullptr;
    if (text.front() == '/') {
        SceneManager& sm = SceneManager::Instance();
        for (Scene* s : {sm.activeScene(), sm.keptScene()})
            if (s)
                if (GameObject* o = s->FindByPath(text)) return o;
        // A '#' may be part of a real name, so the address reading comes only after both scenes
        // failed to find the text as a plain path.
        return text.find('#') == std::string_view::npos ? nullptr : FindByAddress(text);
    }
    return FindAnyByName(text);
}

GameObject* FindUniqueObject(const std::string& name, std::string& error) {
    if (name.empty()) {
        error = "missing object name";
        return nullptr;
    }
    if (name.front() == '/') {
        GameObject* o = FindByNameOrPath(name);
        if (!o) error = "no object at " + name;
        return o;
    }
    std::vector<GameObject*> active, all;
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()}) {
        if (!s) continue;
        for (GameObject* o : s->Objects()) {
            if (o->name != name || o->IsPendingDestroy()) continue;
            all.push_back(o);
            if (o->activeInHierarchy()) active.push_back(o);
        }
    }
    // One active object wins over any number of inactive namesakes. Two active ones give an error
    // that counts 2, and three inactive ones with none active give one that counts 3.
    if (active.size() == 1) return active.front();
    if (active.empty() && all.size() == 1) return all.front();
    error = all.empty() ? "no object named " + name
                        : std::to_string(active.empty() ? all.size() : active.size()) + " objects are named " + name +
                              "; use a /path";
    return nullptr;
}

// A name gets its place whenever a sibling shares it, even one being
// destroyed: the plain name would then be ambiguous to a path lookup. The
// place counts only the live namesakes, as lookups do.
std::string AddressOf(const GameObject* object) {
    if (!object) return {};
    std::string address;
    for (const Transform* t = object->transform(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        size_t namesakes = 0, liveBefore = 0;
        bool reached = false;
        // With siblings Zombie, Zombie being destroyed, Zombie, the last has namesakes 3 and
        // liveBefore 1, so it is written Zombie#1. The loop runs on past the object itself because
        // a later namesake also makes the place necessary.
        for (const GameObject* s : SiblingsUnder(t->parent())) {
            if (s->name != o->name) continue;
            ++namesakes;
            if (s == o)
                reached = true;
            else if (!reached && !s->IsPendingDestroy())
                ++liveBefore;
        }
        std::string part = "/" + o->name;
        if (namesakes > 1 && !o->IsPendingDestroy()) part += "#" + std::to_string(liveBefore);
        address = part + address;
    }
    return address;
}

std::string RefAddressOf(const Object* target) {
    if (!target) return {};
    if (auto* go = dynamic_cast<const GameObject*>(target)) return "@" + AddressOf(go);
    if (auto* c = dynamic_cast<const Component*>(target)) {
        if (dynamic_cast<const Transform*>(c)) return "@" + AddressOf(c->gameObject()) + ":Transform";
        return "@" + AddressOf(c->gameObject()) + ":" + std::string(c->TypeName());
    }
    return {};
}

namespace {
template <typename Matches>
std::vector<GameObject*> FindAllWhere(Matches matches) {
    std::vector<GameObject*> out;
    SceneManager& sm = SceneManager::Instance();
    for (Scene* s : {sm.activeScene(), sm.keptScene()})
        if (s)
            for (GameObject* o : s->Objects())
                if (!o->IsPendingDestroy() && matches(*o)) out.push_back(o);
    return out;
}
}  // namespace

std::vector<GameObject*> FindAllByName(std::string_view name) {
    return FindAllWhere([name](const GameObject& o) { return o.name == name; });
}

std::vector<GameObject*> FindAllByTag(std::string_view tag) {
    return FindAllWhere([tag](const GameObject& o) { return o.tag == tag; });
}

Object* ResolveRefText(std::string_view text, GameObject* (*findObject)(std::string_view, void*), void* context,
                       std::string& error) {
    if (text.empty() || text.front() != '@') {
        error = "a reference starts with '@': " + std::string(text);
        return nullptr;
    }
    text.remove_prefix(1);
    std::string_view objectPart = text;
    std::string_view componentPart;
    // The last colon splits off the component, so an object name may contain colons if a component
    // follows.
    if (size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        objectPart = text.substr(0, colon);
        componentPart = text.substr(colon + 1);
    }
    GameObject* go = findObject(objectPart, context);
    if (!go) {
        error = "no object " + std::string(objectPart);
        return nullptr;
    }
    if (componentPart.empty()) return go;
    if (componentPart == "Transform") return go->transform();
    Component* c = go->GetComponent(componentPart);
    if (!c) {
        error = "object " + std::string(objectPart) + " has no component " + std::string(componentPart);
        return nullptr;
    }
    return c;
}

Json PathRefCodec::Encode(const Object* target) const {
    if (!target) return nullptr;
    return RefTextOf(target);
}

Object* PathRefCodec::Decode(const Json& value, std::string& error) const {
    // Null is a valid empty reference: the result is nullptr but error stays untouched, which is
    // how it differs from a failed lookup.
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        error = "a reference is a string like \"@/Root/Child\"";
        return nullptr;
    }
    // The temporary string lives until the full call ends, so the views into it stay valid during
    // the lookup.
    return ResolveRefText(
        value.get<std::string>(), [](std::string_view t, void*) { return FindByNameOrPath(t); }, nullptr, error);
}

const PathRefCodec& PathRefCodec::Instance() {
    static PathRefCodec codec;
    return codec;
}

Json AddressRefCodec::Encode(const Object* target) const {
    if (!target) return nullptr;
    return RefAddressOf(target);
}

// The path decoder also reads places, because FindByNameOrPath falls back to FindByAddress, so
// both codecs share it.
Object* AddressRefCodec::Decode(const Json& value, std::string& error) const {
    return PathRefCodec::Instance().Decode(value, error);
}

const AddressRefCodec& AddressRefCodec::Instance() {
    static AddressRefCodec codec;
    return codec;
}

}  // namespace platform
