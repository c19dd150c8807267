/*
 * Copies an object tree in two passes that share one codec. CopyTree first builds the objects and
 * components and records each original with its copy in the codec's map. InstantiateBuilding then
 * sends the field values through JSON, and decoding looks each reference up in the finished map.
 * Both Instantiate overloads end by handing the list of new objects to
 * SceneManager::ActivateBuilt.
 */
#include "platform/core/Instantiate.h"

#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// References move through JSON as live ids; ids of template parts turn into
// the matching parts of the copy.
class CloneRefCodec : public RefCodec {
public:
    std::unordered_map<const Object*, Object*> map;
    Json Encode(const Object* target) const override {
        if (!target) return nullptr;
        return Json::array({target->Id().index, target->Id().generation});
    }
    Object* Decode(const Json& value, std::string& error) const override {
        if (value.is_null()) return nullptr;
        if (!value.is_array() || value.size() != 2) {
            error = "bad reference in a copy";
            return nullptr;
        }
        Object* o = Object::Resolve(ObjectId{value[0].get<uint32_t>(), value[1].get<uint32_t>()});
        // If template part A was copied to B, a field holding A is written as A's id, resolves to
        // A again and comes back as B. An object without an entry comes back as itself.
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

void CopyTree(const GameObject& src, Transform* parent, Scene& scene, CloneRefCodec& codec,
              std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
    GameObject* dst = scene.CreateObject(src.name, nullptr, true);
    if (parent) dst->transform()->SetParent(parent, false);
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->SetActive(src.activeSelf());
    Transform* t = dst->transform();
    // Written after SetParent, so the copy ends with the template's own local values under its new
    // parent.
    t->SetLocalPosition(src.transform()->localPosition());
    t->SetLocalRotation(src.transform()->localRotation());
    t->SetLocalScale(src.transform()->localScale());
    codec.map[&src] = dst;
    codec.map[src.transform()] = t;
    pairs.emplace_back(&src, dst);
    for (const auto& c : src.components()) {
        // The new object already has its transform, filled in above; adding a second one would be
        // wrong.
        if (dynamic_cast<const Transform*>(c.get())) continue;
        const TypeInfo* type = c->typeInfo();
        if (!type || !type->create) {
            const Component& unregistered = *c;
            Log::WarningOnce(std::string("copy-unregistered:") + typeid(unregistered).name(),
                             "a template copy skipped a component that is not registered");
            // No map entry is made, and the field pass relies on that to pass over this component.
            continue;
        }
        Component* copy = dst->AddComponent(*type);
        codec.map[c.get()] = copy;
    }
    // Children follow their parent, so t exists before anything is attached to it.
    for (Transform* child : src.transform()->children()) CopyTree(*child->gameObject(), t, scene, codec, pairs);
}

}  // namespace

GameObject* InstantiateBuilding(const GameObject& original, Transform* parent, std::vector<GameObject*>& built) {
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::Instance().activeScene();
    CloneRefCodec codec;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    CopyTree(original, parent, *scene, codec, pairs);
    // Field values, with references resolved now that every part exists.
    for (auto& [src, dst] : pairs) {
        const auto& srcComps = src->components();
        // Starts at 1 because slot 0 is taken to be the transform, whose values CopyTree has
        // already set.
        for (size_t si = 1; si < srcComps.size(); ++si) {
            const Component* sc = srcComps[si].get();
            auto it = codec.map.find(sc);
            if (it == codec.map.end()) continue;
            auto* dc = static_cast<Component*>(it->second);
            const TypeInfo* type = sc->typeInfo();
            for (const FieldInfo* f : type->AllFields()) {
                if (f->readOnly) continue;
                std::string err;
                // A field that fails is logged by type and name, and the copy goes on with the
                // next one.
                if (!f->set(*dc, f->get(*sc, codec), codec, err))
                    Log::WarningOnce("copy-field:" + type->name + "." + f->name,
                                     "a template copy could not copy " + type->name + "." + f->name + ": " + err);
            }
        }
        built.push_back(dst);
    }
    // CopyTree adds an object before its children, so the first pair holds the top of the copy.
    return pairs.front().second;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    std::vector<GameObject*> built;
    GameObject* copy = InstantiateBuilding(original, parent, built);
    SceneManager::ActivateBuilt(built);
    return copy;
}

GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    std::vector<GameObject*> built;
    GameObject* copy = InstantiateBuilding(original, parent, built);
    // Set before ActivateBuilt, so Awake and OnEnable already see the given pose.
    copy->transform()->SetPositionAndRotation(position, rotation);
    SceneManager::ActivateBuilt(built);
    return copy;
}

}  // namespace platform
