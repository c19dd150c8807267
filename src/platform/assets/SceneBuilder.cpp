/*
 * Turns parsed scene and prefab documents into objects and components in two passes. The first
 * walks the JSON tree depth first, creates objects, sets their properties and plain fields, and
 * queues the fields that can hold references. The second works through the queue once names and
 * parents are final, so a reference may name an object that comes later in the file. Faults are
 * gathered as issues in a BuildResult and the build goes on past them. Scene loading and prefab
 * instantiation both take this path, then log the issues.
 */
#include "platform/assets/SceneBuilder.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// Finding the targets of references among the objects of a scene being
// built. A scene file holds thousands of references: after the first few,
// the objects are put in tables by root name and by name, so each reference
// does not walk every object. No game code runs while references resolve:
// names and parents stay as they are.
class BuiltObjects {
public:
    explicit BuiltObjects(const Scene& scene) : scene_(scene) {}
    // As Scene::FindByPath.
    GameObject* ByPath(std::string_view path) {
        // Until the tables exist this walks the scene. Both ways must give the same answer, so a
        // change to the matching rules in Scene::FindByPath has to be repeated below.
        if (!Tables()) return scene_.FindByPath(path);
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        // "/Root/Arm/Hand" splits into the root name "Root" and the rest "Arm/Hand". "/Root" has
        // no second slash, so the rest is empty and the root itself is the answer.
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto it = rootsByName_.find(rootName);
        if (it == rootsByName_.end()) return nullptr;
        // Several roots may share a name. With two roots called "Door", "/Door/Handle" gives the
        // handle of the first one that has such a child, so a root without it does not end the
        // search.
        for (GameObject* o : it->second) {
            if (rest.empty()) return o;
            if (Transform* t = o->transform()->Find(rest)) return t->gameObject();
        }
        return nullptr;
    }
    // The first object of this name in creation order, inactive included.
    GameObject* ByName(std::string_view name) {
        if (!Tables()) {
            for (GameObject* o : scene_.Objects())
                if (o->name == name) return o;
            return nullptr;
        }
        auto it = firstByName_.find(name);
        return it == firstByName_.end() ? nullptr : it->second;
    }

private:
    static constexpr int kWalksBeforeTables = 16;
    // Tells whether the tables may be used, and fills them when first needed. Path and name
    // lookups share one counter: calls 1 to 16 return false and walk, call 17 fills the tables,
    // and later calls go straight to them.
    bool Tables() {
        if (lookups_ < kWalksBeforeTables) return ++lookups_, false;
        if (lookups_ == kWalksBeforeTables) {
            // Moves the counter past the limit so that the tables are filled once; filling them
            // again would list each root twice.
            ++lookups_;
            for (GameObject* o : scene_.Objects()) {
                // emplace keeps an entry that is already there, so the first object of a name
                // wins, just as in the walk in ByName.
                firstByName_.emplace(o->name, o);
                if (!o->transform()->parent() && !o->IsPendingDestroy()) rootsByName_[o->name].push_back(o);
            }
        }
        return true;
    }
    const Scene& scene_;
    int lookups_ = 0;
    // The keys are views into the objects' own name strings. Renaming or deleting an object while
    // this table is in use would leave a key that points at changed or freed text.
    std::unordered_map<std::string_view, GameObject*> firstByName_;
    std::unordered_map<std::string_view, std::vector<GameObject*>> rootsByName_;
};

// References in files: "@/Root/Child" (path in the scene), "@Name" (a unique
// name), "@./Child" (relative to the prefab instance that holds the field),
// each optionally ":Component".
class FileRefCodec : public RefCodec {
public:
    // prefabRoot is the object that "@./" starts from and may be null, in which case such
    // references find nothing. Without built, lookups walk the scene each time; that form serves
    // fields without references, which are set during the first pass.
    FileRefCodec(Scene& scene, GameObject* prefabRoot, BuiltObjects* built = nullptr)
        : scene_(scene), prefabRoot_(prefabRoot), built_(built) {}
    Json Encode(const Object* target) const override { return target ? Json(RefTextOf(target)) : Json(nullptr); }
    Object* Decode(const Json& value, std::string& error) const override {
        if (value.is_null()) return nullptr;
        if (!value.is_string()) {
            error = "a reference is a string like \"@/Root/Child\"";
            return nullptr;
        }
        // The callback receives its context as a plain void pointer, hence the const_cast; Find
        // changes no member of the codec itself.
        return ResolveRefText(value.get<std::string>(), &FileRefCodec::Find, const_cast<FileRefCodec*>(this), error);
    }

private:
    // Finds the object part of a reference, without its leading "@". The order of the tests
    // matters: "." and "./" are relative to the anchor, a leading "/" is a path, and what remains
    // is a name. Paths and names are looked for in the scene being built first and then in the
    // kept scene, so an object of the new scene hides one of the same name in the kept scene.
    static GameObject* Find(std::string_view text, void* self) {
        auto* codec = static_cast<FileRefCodec*>(self);
        if (text == ".") return codec->prefabRoot_;
        if (text.substr(0, 2) == "./") {
            if (!codec->prefabRoot_) return nullptr;
            Transform* t = codec->prefabRoot_->transform()->Find(text.substr(2));
            return t ? t->gameObject() : nullptr;
        }
        if (!text.empty() && text.front() == '/') {
            if (GameObject* o = codec->built_ ? codec->built_->ByPath(text) : codec->scene_.FindByPath(text)) return o;
            // The kept scene can be the very scene being built; it has been searched already, so
            // it is not searched again.
            Scene* kept = SceneManager::Instance().keptScene();
            return kept && kept != &codec->scene_ ? kept->FindByPath(text) : nullptr;
        }
        if (codec->built_) {
            if (GameObject* o = codec->built_->ByName(text)) return o;
        } else {
            for (GameObject* o : codec->scene_.Objects())
                if (o->name == text) return o;
        }
        Scene* kept = SceneManager::Instance().keptScene();
        if (kept && kept != &codec->scene_)
            for (GameObject* o : kept->Objects())
                if (o->name == text) return o;
        return nullptr;
    }
    Scene& scene_;
    GameObject* prefabRoot_;
    BuiltObjects* built_;
};

// A field's setter decides what it accepts; one that throws on a value it did
// not expect is a refused value like any other.
bool SetGuarded(const FieldInfo& field, Component& c, const Json& value, const RefCodec& codec, std::string& error) {
    try {
        return field.set(c, value, codec, error);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// The object path an issue is reported at: the object's, or its parent's.
std::string Where(const Transform* parentOrSelf, const std::string& where) {
    const std::string path = parentOrSelf ? PathOf(parentOrSelf->gameObject()) : "/";
    return where.empty() ? path : where + " " + path;
}

// Where an issue is, spelled out only when there is one: the file's own
// context (a prefab's name), followed by the object's path when there is an object.
struct Place {
    const std::string* outer;
    const GameObject* object = nullptr;
    std::string Text() const { return object ? Where(object->transform(), *outer) : *outer; }
};

// One field that waits for the second pass. The pointers must stay valid until then, which is why
// the context text inside the place is a string owned by the Builder and not the caller's.
struct DeferredField {
    Component* component;
    const FieldInfo* field;
    const Json* value;  // in the document, which outlives the build
    GameObject* prefabRoot;
    Place where;
};

// Holds the state of one build: the document read from, the scene filled, the result reported
// into, and the queue of reference fields. Nodes are built first and ResolveDeferred is called
// once after them; fields still queued when the Builder goes away are never set.
class Builder {
public:
    Builder(const SceneDocument& doc, Scene& scene, BuildResult& result) : doc_(doc), scene_(scene), result_(result) {}

    // Builds one object entry with its subtree and returns the new object, or null when the entry
    // itself cannot be used. prefabRoot is the anchor for "@./"; null means that this entry starts
    // a new anchor. where is the context put in front of issue texts, and it grows by " (prefab
    // name)" with each prefab entered.
    GameObject* Node(const Json& node, Transform* parent, GameObject* prefabRoot, const std::string& where,
                     int depth = 0) {
        if (!node.is_object()) {
            Issue(where, "an object entry must be a JSON object");
            return nullptr;
        }
        // Depth grows by one for each child level and for each prefab entered, so 64 is still
        // built and 65 is refused. This also ends the recursion of a prefab that contains itself.
        if (depth > 64) {
            Issue(where, "objects nest too deep");
            return nullptr;
        }
        GameObject* go = nullptr;
        if (auto p = node.find("prefab"); p != node.end()) {
            if (!p->is_string() || !doc_.prefabs.count(p->get<std::string>())) {
                Issue(where, "unknown prefab " + p->dump());
                return nullptr;
            }
            const std::string prefabName = p->get<std::string>();
            // The prefab's root is built with a null anchor, so references inside the prefab file
            // start from its own root and not from the object that surrounds the instance.
            go = Node(doc_.prefabs.at(prefabName), parent, nullptr, where + " (prefab " + prefabName + ")", depth + 1);
            if (!go) return nullptr;
            // The order lets the instance win over the prefab: the prefab is complete first, then
            // the instance's own properties replace the root's, then overrides reach into the
            // children. Children added by the instance come last, so an override path is looked up
            // before they exist.
            ApplyObjectProperties(go, node, where);
            if (auto o = node.find("overrides"); o != node.end()) ApplyOverrides(go, *o, where);
            AddComponents(go, node, go, where);
            // Added children belong to the file that holds the instance. Their "@./" therefore
            // starts from that file's anchor, and from the instance itself only when there is no
            // surrounding one.
            AddChildren(go, node, prefabRoot ? prefabRoot : go, where, depth);
            return go;
        }
        // The name is set (or its fault reported) with the other properties.
        go = scene_.CreateObject("GameObject", parent, true);
        // Recorded here and not in the prefab branch, whose root passes through this line in the
        // nested call, so an object is listed once. A parent is listed before its children.
        result_.built.push_back(go);
        // Inside a prefab file the root is the anchor of "@./" references.
        GameObject* anchor = prefabRoot ? prefabRoot : go;
        ApplyObjectProperties(go, node, where);
        AddComponents(go, node, anchor, where);
        AddChildren(go, node, anchor, where, depth);
        return go;
    }

    // The second pass. Fields are set in the order they were queued, so an override of a reference
    // field is applied after the value from the prefab file. The lookup tables live just for this
    // call, when no more objects are being created.
    void ResolveDeferred() {
        if (deferred_.empty()) return;
        BuiltObjects built(scene_);
        for (DeferredField& d : deferred_) {
            FileRefCodec codec(scene_, d.prefabRoot, &built);
            std::string error;
            if (!SetGuarded(*d.field, *d.component, *d.value, codec, error))
                Issue(d.where, d.field->name + ": " + error);
        }
        deferred_.clear();
    }

private:
    void Issue(const std::string& where, const std::string& message) {
        result_.issues.push_back({(doc_.file.empty() ? doc_.name : doc_.file) + ": " + where, message});
    }
    void Issue(const Place& where, const std::string& message) { Issue(where.Text(), message); }
    // A context string that lives until the references are resolved.
    const std::string* Kept(const std::string& outer) { return &*kept_.insert(outer).first; }

public:
    // Data never stops a build: whatever a node throws (a value of a kind
    // no check foresaw) becomes an issue of that node and the rest goes on.
    void GuardedNode(const Json& node, Transform* parent, const std::string& where) {
        try {
            Node(node, parent, nullptr, where);
        } catch (const std::exception& e) {
            Issue(where.empty() ? "/" : where, std::string("cannot build this object: ") + e.what());
        }
    }

private:
    static std::string Where(GameObject* go, const std::string& where) {
        return platform::Where(go->transform(), where);
    }

    void ApplyObjectProperties(GameObject* go, const Json& node, const std::string& objectWhere) {
        auto n = node.find("name");
        // The name comes first because issue texts spell out the object's path when they are
        // written, so the faults reported below show the new name.
        if (n != node.end() && n->is_string()) go->name = n->get<std::string>();
        const Place where{&objectWhere, go};
        if (n != node.end() && !n->is_string())
            Issue(where, "name must be a string, not " + std::string(n->type_name()));
        if (auto t = node.find("tag"); t != node.end()) {
            if (t->is_string())
                go->tag = t->get<std::string>();
            else
                Issue(where, "tag must be a string");
        }
        if (auto l = node.find("layer"); l != node.end()) {
            // The range is checked as long long before the value is narrowed to int. 4294967297 is
            // refused here, whereas a 32-bit int could have turned it into 1. A value such as 3.0
            // is not an integer in JSON terms and is refused too.
            if (l->is_number_integer() && l->get<long long>() >= 0 && l->get<long long>() < 32)
                go->layer = l->get<int>();
            else
                Issue(where, "layer must be an integer 0 … 31");
        }
        if (auto tr = node.find("transform"); tr != node.end()) ApplyTransform(go, *tr, where);
        if (auto a = node.find("active"); a != node.end()) {
            if (a->is_boolean())
                go->SetActive(a->get<bool>());
            else
                Issue(where, "active must be true or false");
        }
    }

    void ApplyTransform(GameObject* go, const Json& tr, const Place& where) {
        if (!tr.is_object()) {
            Issue(where, "transform must be an object");
            return;
        }
        // The decoders require a codec, but vectors and rotations hold no references, so it is
        // just a placeholder.
        const RefCodec& none = PathRefCodec::Instance();
        std::string err;
        Vec3 v;
        Quat q;
        if (auto p = tr.find("position"); p != tr.end()) {
            if (JsonCodec<Vec3>::Decode(*p, v, none, err))
                go->transform()->SetLocalPosition(v);
            else
                Issue(where, "transform.position: " + err);
        }
        if (auto r = tr.find("rotation"); r != tr.end()) {
            if (JsonCodec<Quat>::Decode(*r, q, none, err))
                go->transform()->SetLocalRotation(q);
            else
                Issue(where, "transform.rotation: " + err);
        }
        if (auto s = tr.find("scale"); s != tr.end()) {
            if (JsonCodec<Vec3>::Decode(*s, v, none, err))
                go->transform()->SetLocalScale(v);
            else if (s->is_number())
                go->transform()->SetLocalScale(Vec3::One() * s->get<float>());
            else
                Issue(where, "transform.scale: " + err);
        }
    }

    void SetField(Component* c, const TypeInfo& type, const std::string& fieldName, const Json& value,
                  GameObject* anchor, const Place& where) {
        const FieldInfo* f = type.FindField(fieldName);
        if (!f) {
            Issue(where, type.name + " has no field '" + fieldName + "'");
            return;
        }
        // The target may not exist yet, so the field waits for ResolveDeferred. The address of
        // value is that of the element in the document, not of a copy.
        if (f->hasRefs) {
            deferred_.push_back({c, f, &value, anchor, Place{Kept(*where.outer), where.object}});
            return;
        }
        FileRefCodec codec(scene_, anchor);
        std::string error;
        if (!SetGuarded(*f, *c, value, codec, error)) Issue(where, type.name + "." + fieldName + ": " + error);
    }

    void AddComponents(GameObject* go, const Json& node, GameObject* anchor, const std::string& where) {
        auto comps = node.find("components");
        if (comps == node.end()) return;
        if (!comps->is_array()) {
            Issue(Where(go, where), "components must be an array");
            return;
        }
        const Place here{&where, go};
        for (const Json& c : *comps) {
            // The test for the key must come before the subscript, since reading a missing key
            // from a const JSON object is undefined.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Issue(here, "a component needs a \"type\"");
                continue;
            }
            const std::string typeName = c["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type || !type->create) {
                Issue(here, "unknown component type " + typeName);
                continue;
            }
            Component* comp = go->AddComponent(*type);
            for (auto& [key, value] : c.items())
                if (key != "type") SetField(comp, *type, key, value, anchor, here);
        }
    }

    void AddChildren(GameObject* go, const Json& node, GameObject* anchor, const std::string& where, int depth) {
        auto children = node.find("children");
        if (children == node.end()) return;
        if (!children->is_array()) {
            Issue(Where(go, where), "children must be an array");
            return;
        }
        for (const Json& child : *children) Node(child, go->transform(), anchor, where, depth + 1);
    }

    // References inside overrides and added components are relative ("@./")
    // to the instance root.
    void ApplyOverrides(GameObject* instance, const Json& overrides, const std::string& where) {
        if (!overrides.is_object()) {
            Issue(where, "overrides must be an object keyed by child path");
            return;
        }
        for (auto& [path, entry] : overrides.items()) {
            Transform* t = path.empty() ? instance->transform() : instance->transform()->Find(path);
            if (!t) {
                Issue(where, "override target '" + path + "' is not in the prefab");
                continue;
            }
            GameObject* target = t->gameObject();
            if (!entry.is_object()) {
                Issue(where, "override '" + path + "' must be an object");
                continue;
            }
            ApplyObjectProperties(target, entry, where);
            // New components are added before the dotted keys are read, so a key in the same entry
            // can set a field of a component added here.
            AddComponents(target, entry, instance, where);
            for (auto& [key, value] : entry.items()) {
                const size_t dot = key.find('.');
                if (dot == std::string::npos) continue;  // object properties, handled above
                // The split is at the first dot: "Door.openAngle" gives the type "Door" and the
                // field "openAngle", and further dots stay in the field name.
                const std::string typeName = key.substr(0, dot);
                const std::string fieldName = key.substr(dot + 1);
                Component* comp = typeName == "Transform" ? target->transform() : target->GetComponent(typeName);
                if (!comp) {
                    Issue(where, "override '" + path + "': no component " + typeName);
                    continue;
                }
                SetField(comp, *comp->typeInfo(), fieldName, value, instance, Place{&where});
            }
        }
    }

    const SceneDocument& doc_;
    Scene& scene_;
    BuildResult& result_;
    std::vector<DeferredField> deferred_;
    std::unordered_set<std::string> kept_;
};

}  // namespace

// Returns false only when the document does not have the shape of a scene. Faults in single
// objects leave the result true and are listed in the issues, so a caller that needs a faultless
// scene must look at both.
bool SceneBuilder::BuildScene(const SceneDocument& doc, Scene& scene, BuildResult& result) {
    Builder b(doc, scene, result);
    const auto objects = doc.root.find("objects");
    if (!doc.root.is_object() || objects == doc.root.end() || !objects->is_array()) {
        result.issues.push_back(
            {doc.file.empty() ? doc.name : doc.file, "a scene is an object with an \"objects\" array"});
        return false;
    }
    for (const Json& node : *objects) b.GuardedNode(node, nullptr, "");
    b.ResolveDeferred();
    return true;
}

GameObject* SceneBuilder::BuildPrefab(const SceneDocument& doc, const std::string& prefab, Scene& scene,
                                      Transform* parent, BuildResult& result) {
    Builder b(doc, scene, result);
    GameObject* go = nullptr;
    try {
        // A small entry that just names the prefab sends the root through the same branch as an
        // instance in a scene. It carries no fields, so nothing in the queue points into this
        // temporary. The prefab must be in the document's own prefab table.
        go = b.Node(Json{{"prefab", prefab}}, parent, nullptr, "");
    } catch (const std::exception& e) {
        result.issues.push_back({doc.file.empty() ? doc.name : doc.file, std::string("cannot build: ") + e.what()});
    }
    b.ResolveDeferred();
    return go;
}

void InstallSceneLoader() {
    SceneSource source;
    // The document travels from prepare to build as an untyped pointer. The cast in build relies
    // on both using SceneDocument, so the two must change together.
    source.prepare = [](const std::string& name, std::string& error) -> std::shared_ptr<const void> {
        return SceneFiles::ReadScene(name, error);
    };
    source.build = [](const std::shared_ptr<const void>& prepared, Scene& scene, std::string& error) {
        const auto* doc = static_cast<const SceneDocument*>(prepared.get());
        if (!doc) {
            error = "nothing to build";
            return false;
        }
        BuildResult result;
        SceneBuilder::BuildScene(*doc, scene, result);
        // A scene with mistakes still loads: what could be built runs, the rest is reported.
        for (const LoadIssue& issue : result.issues) Log::Error("scene " + issue.where + ": " + issue.message);
        return true;
    };
    source.list = [] { return SceneFiles::SceneNames(); };
    SceneManager::Instance().SetSource(std::move(source));
}

// Returns null when the file cannot be read or no root object comes out; lesser faults are logged
// and the instance is still returned. The given position and rotation replace those the prefab
// file has for its root.
GameObject* Prefabs::Instantiate(const std::string& name, Vec3 position, Quat rotation, Transform* parent) {
    std::string error;
    auto doc = SceneFiles::ReadPrefab(name, error);
    if (!doc) {
        Log::Error("prefab " + name + ": " + error);
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::Instance().activeScene();
    BuildResult result;
    GameObject* go = SceneBuilder::BuildPrefab(*doc, name, *scene, parent, result);
    for (const LoadIssue& issue : result.issues) Log::Error("prefab " + issue.where + ": " + issue.message);
    if (!go) return nullptr;
    // Placed before activation, so whatever activation sets off finds the object where the caller
    // wants it, with its references already resolved by BuildPrefab.
    go->transform()->SetPositionAndRotation(position, rotation);
    SceneManager::ActivateBuilt(result.built);
    return go;
}

}  // namespace platform
