#include "platform/core/ObjectPaths.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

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
        return nullptr;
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
    if (active.size() == 1) return active.front();
    if (active.empty() && all.size() == 1) return all.front();
    error = all.empty() ? "no object named " + name
                        : std::to_string(active.empty() ? all.size() : active.size()) + " objects are named " + name +
                              "; use a /path";
    return nullptr;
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
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        error = "a reference is a string like \"@/Root/Child\"";
        return nullptr;
    }
    return ResolveRefText(
        value.get<std::string>(), [](std::string_view t, void*) { return FindByNameOrPath(t); }, nullptr, error);
}

const PathRefCodec& PathRefCodec::Instance() {
    static PathRefCodec codec;
    return codec;
}

}  // namespace platform
